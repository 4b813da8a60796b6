/*
 * Hands complete requests to the HTTP parser as raw bytes and checks what it makes of them. A good
 * request comes back with its method, target, fields and body; a bad one comes back as an error
 * with the status and message to answer with. The limits are passed in with each call, so the
 * second test can set small ones and cross them with short requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/simulator/http/request_parser.hpp"

namespace {

using brindlex::host::HttpLimits;
using brindlex::host::parseHttpRequest;

TEST(RequestParser, ReadsTheRequestLineTheFieldsAndEitherFramingOfTheBody) {
  const auto plain = parseHttpRequest(
      "POST /action?x=1 HTTP/1.1\r\nHost: a\r\nX-Two: 1\r\nx-two: 2\r\nContent-Length: 3\r\n\r\nabcNEXT", {});
  ASSERT_TRUE(plain.has_value()) << plain.error().message;
  EXPECT_EQ(plain->method, "POST");
  EXPECT_EQ(plain->target, "/action?x=1");
  EXPECT_EQ(plain->path(), "/action");
  // Field names match in any case, and repeated ones keep their order. Since there are two values,
  // single gives none below rather than picking one.
  EXPECT_EQ(plain->values("X-TWO"), (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(plain->single("x-two").has_value());
  EXPECT_EQ(plain->single("host"), "a");
  EXPECT_EQ(plain->body, "abc");  // the next request's bytes stay out

  // The body is the chunks joined, 3 bytes and then 2. The extension after the second size is
  // skipped, the chunk of size 0 ends the body, and the coding's name matches in any case.
  const auto chunked = parseHttpRequest(
      "POST / HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n3\r\nabc\r\n2;ext=1\r\nde\r\n0\r\n\r\n", {});
  ASSERT_TRUE(chunked.has_value()) << chunked.error().message;
  EXPECT_EQ(chunked->body, "abcde");
}

TEST(RequestParser, RefusesWhatBreaksALimitOrDisagreesAboutItsFraming) {
  HttpLimits limits;
  limits.headerBytes = 200;
  limits.headerFields = 3;
  // A Content-Length of 11 is refused from the header alone, before any body arrives. Chunks are
  // added up, so two of 6 bytes fail at 12 though each would fit.
  limits.bodyBytes = 10;
  struct Case {
    std::string request;
    int status;
    std::string message;
  };
  // Where two answers could apply, the row fixes which one wins: an unfinished header over 200
  // bytes is 431, not 400 for ending early. The chunk size of sixteen f's is the largest 64-bit
  // number; a running total that simply added it could wrap round and seem to fit.
  const std::vector<Case> cases{
      {"GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n\r\n", 431, "the request has more than 3 header fields"},
      {"GET / HTTP/1.1\r\nA: " + std::string(300, 'a'), 431, "the request's header is over 200 bytes"},
      {"GET /" + std::string(300, 'a'), 431, "the request's header is over 200 bytes"},
      {"POST / HTTP/1.1\r\nContent-Length: 11\r\n\r\n", 413, "the request's body is over 10 bytes"},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n6\r\nabcdef\r\n6\r\nabcdef\r\n0\r\n\r\n", 413,
       "the request's body is over 10 bytes"},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n", 413,
       "the request's body is over 10 bytes"},
      {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400,
       "the request gives Content-Length values that differ"},
      {"POST / HTTP/1.1\r\nContent-Length: 1, 2\r\n\r\nab", 400, "the request gives Content-Length values that differ"},
      {"POST / HTTP/1.1\r\nContent-Length: x\r\n\r\n", 400, "the request's Content-Length is malformed"},
      {"POST / HTTP/1.1\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n", 400,
       "the request gives both Content-Length and Transfer-Encoding"},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n", 400,
       "the request gives both Content-Length and Transfer-Encoding"},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: identity\r\nContent-Length: 2\r\n\r\n", 501,
       "a request's only Transfer-Encoding served is chunked"},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked, chunked\r\n\r\n", 501,
       "a request's only Transfer-Encoding served is chunked"},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n", 400,
       "the request gives Transfer-Encoding more than once"},
      {"GET / HTTP/2.0\r\n\r\n", 505, "only HTTP/1.0 and HTTP/1.1 are served"},
      {"GET / HTTP/1.1\n\n", 400, "the request line is malformed"},
      {"GET /a b HTTP/1.1\r\n\r\n", 400, "the request line is malformed"},
      {"GET / HTTP/1.1\r\nBad Name: 1\r\n\r\n", 400, "the request is not well-formed HTTP/1.1"},
      {"GET / HTTP/1.1\r\nHost: a\r\n", 400, "the request ended before its end"},
      {"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", 400, "the request ended before its end"},
  };
  for (const Case& testCase : cases) {
    // Some requests are over 300 bytes, so the trace shows the first 80; substr takes a shorter
    // string whole.
    SCOPED_TRACE(testCase.request.substr(0, 80));
    const auto parsed = parseHttpRequest(testCase.request, limits);
    // Ends the test if the request was accepted, as there would be no error to read below.
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().status, testCase.status);
    EXPECT_EQ(parsed.error().message, testCase.message);
  }
}

}  // namespace
