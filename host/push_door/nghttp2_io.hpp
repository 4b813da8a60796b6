#pragma once

#include <nghttp2/nghttp2.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Moving bytes in and out of an nghttp2 session, the same for the door's side and the client's.
namespace brindlex::host::nghttp2_io {

/// Hands `bytes` to the session; a protocol error marks it failed. Whether it still works.
inline bool receive(nghttp2_session* session, std::span<const char> bytes, bool& failed) {
  if (failed) return false;
  if (nghttp2_session_mem_recv(session, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) < 0) {
    failed = true;
  }
  return !failed;
}

/// Replaces `output` with what the session has to send, about 64 KiB at the most (the rest on the
/// next call); an error marks the session failed.
inline void takeOutput(nghttp2_session* session, std::string& output, bool& failed) {
  output.clear();
  for (;;) {
    const std::uint8_t* data = nullptr;
    const ssize_t size = nghttp2_session_mem_send(session, &data);
    if (size <= 0) {
      if (size < 0) failed = true;
      break;
    }
    output.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    if (output.size() >= 64 * 1024) break;
  }
}

}  // namespace brindlex::host::nghttp2_io
