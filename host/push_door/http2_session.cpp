/*
 * Serves one HTTP/2 connection in memory: receive feeds the peer's bytes to nghttp2, whose
 * callbacks build up a request per stream, and the frame that ends the request calls the handler
 * on the spot and queues its answer. The answer's body is read from the stream entry piece by
 * piece while takeOutput pulls frames, as far as flow control allows, so the entry stays until the
 * library closes the stream. The handler runs inside receive and holds up the connection while it
 * works. The caller should take output after feeding input, then ask alive.
 */
#include "host/push_door/http2_session.hpp"

#include <nghttp2/nghttp2.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "host/push_door/nghttp2_io.hpp"

namespace brindlex::host {

namespace {

// Holds a request while it comes in and then its answer while it goes out, so the body outlives
// the frames that are cut from it.
struct Stream {
  Http2Request request;
  std::size_t headerBytes = 0;
  std::size_t headerFields = 0;
  Http2Response response;
  std::size_t sent = 0;  // of the response's body
  std::vector<nghttp2_nv> fields;
  std::string status;
};

nghttp2_nv field(std::string_view name, std::string_view value) {
  // nghttp2 copies neither; the strings live in the stream until it closes.
  return nghttp2_nv{reinterpret_cast<uint8_t*>(const_cast<char*>(name.data())),
                    reinterpret_cast<uint8_t*>(const_cast<char*>(value.data())), name.size(), value.size(),
                    NGHTTP2_NV_FLAG_NONE};
}

}  // namespace

struct Http2Session::Impl {
  Handler handler;
  Http2Limits limits;
  nghttp2_session* session = nullptr;
  // References to the entries stay valid when the map rehashes, so the body reader can keep a
  // pointer to its Stream while other streams come and go.
  std::unordered_map<std::int32_t, Stream> streams;
  std::string output;
  bool failed = false;
  bool greeted = false;
  std::size_t streamChanges = 0;

  Stream* stream(std::int32_t id) {
    const auto found = streams.find(id);
    return found == streams.end() ? nullptr : &found->second;
  }

  void answer(std::int32_t id) {
    Stream* open = stream(id);
    if (open == nullptr) return;
    open->response = handler(open->request);
    open->status = std::to_string(open->response.status);
    open->fields.clear();
    open->fields.push_back(field(":status", open->status));
    for (const HeaderField& each : open->response.headers) open->fields.push_back(field(each.name, each.value));
    nghttp2_data_provider body{};
    body.source.ptr = open;
    body.read_callback = [](nghttp2_session*, std::int32_t, std::uint8_t* buffer, std::size_t length,
                            std::uint32_t* flags, nghttp2_data_source* source, void*) -> ssize_t {
      auto* sending = static_cast<Stream*>(source->ptr);
      const std::string& all = sending->response.body;
      // A 40000-byte body asked for in pieces of 16384 goes out as 16384, 16384 and 7232; the last
      // piece reaches the end and sets EOF, which ends the answer.
      const std::size_t count = std::min(length, all.size() - sending->sent);
      std::copy_n(all.data() + sending->sent, count, buffer);
      sending->sent += count;
      if (sending->sent == all.size()) *flags |= NGHTTP2_DATA_FLAG_EOF;
      return static_cast<ssize_t>(count);
    };
    const bool empty = open->response.body.empty();
    if (nghttp2_submit_response(session, id, open->fields.data(), open->fields.size(), empty ? nullptr : &body) != 0) {
      // With no answer queued the client would go on waiting on this stream, so it is reset.
      nghttp2_submit_rst_stream(session, NGHTTP2_FLAG_NONE, id, NGHTTP2_INTERNAL_ERROR);
    }
  }
};

Http2Session::Http2Session(Handler handler, Http2Limits limits) : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(handler);
  impl_->limits = limits;
  nghttp2_session_callbacks* callbacks = nullptr;
  nghttp2_session_callbacks_new(&callbacks);
  nghttp2_session_callbacks_set_on_begin_headers_callback(
      callbacks, [](nghttp2_session*, const nghttp2_frame* frame, void* data) -> int {
        auto* self = static_cast<Impl*>(data);
        // Just the HEADERS that open a request make an entry; trailers arrive on a stream that
        // already has one and do not count as a new begin.
        if (frame->hd.type == NGHTTP2_HEADERS && frame->headers.cat == NGHTTP2_HCAT_REQUEST &&
            self->streams.try_emplace(frame->hd.stream_id).second) {
          ++self->streamChanges;
        }
        return 0;
      });
  nghttp2_session_callbacks_set_on_header_callback(
      callbacks,
      [](nghttp2_session*, const nghttp2_frame* frame, const std::uint8_t* name, std::size_t nameLength,
         const std::uint8_t* value, std::size_t valueLength, std::uint8_t, void* data) -> int {
        auto* self = static_cast<Impl*>(data);
        Stream* open = self->stream(frame->hd.stream_id);
        if (open == nullptr) return 0;
        open->headerBytes += nameLength + valueLength;
        // The counts run over the whole stream, trailers included. With the default of 64 fields
        // the 64th is kept and the 65th resets the stream.
        if (++open->headerFields > self->limits.headerFields || open->headerBytes > self->limits.headerBytes) {
          // Resets this stream only; the connection goes on.
          return NGHTTP2_ERR_TEMPORAL_CALLBACK_FAILURE;
        }
        const std::string_view key(reinterpret_cast<const char*>(name), nameLength);
        std::string text(reinterpret_cast<const char*>(value), valueLength);
        if (key == ":method") {
          open->request.method = std::move(text);
        } else if (key == ":path") {
          open->request.path = std::move(text);
        } else if (!key.starts_with(':')) {
          // Other pseudo-headers, such as :scheme and :authority, are dropped here, though they
          // have counted toward the limits.
          open->request.headers.push_back({std::string(key), std::move(text)});
        }
        return 0;
      });
  nghttp2_session_callbacks_set_on_data_chunk_recv_callback(
      callbacks,
      [](nghttp2_session*, std::uint8_t, std::int32_t id, const std::uint8_t* bytes, std::size_t length,
         void* data) -> int {
        auto* self = static_cast<Impl*>(data);
        Stream* open = self->stream(id);
        if (open == nullptr) return 0;
        open->request.bodySize += length;
        // The min keeps the unsigned subtraction from wrapping. With a limit of 65536 and 60000
        // bytes kept, a chunk of 10000 adds 5536 to body while bodySize grows to 70000, so the
        // handler can tell a cut body by comparing the two.
        const std::size_t room = self->limits.bodyBytes - std::min(self->limits.bodyBytes, open->request.body.size());
        open->request.body.append(reinterpret_cast<const char*>(bytes), std::min(room, length));
        return 0;
      });
  nghttp2_session_callbacks_set_on_frame_recv_callback(
      callbacks, [](nghttp2_session*, const nghttp2_frame* frame, void* data) -> int {
        auto* self = static_cast<Impl*>(data);
        // The library takes the client's magic itself and refuses a preface whose first frame is no SETTINGS.
        if (frame->hd.type == NGHTTP2_SETTINGS && (frame->hd.flags & NGHTTP2_FLAG_ACK) == 0) self->greeted = true;
        // END_STREAM comes on DATA, or on HEADERS when the request has no body or ends with
        // trailers, so both frame types must be checked.
        const bool requestEnds = (frame->hd.type == NGHTTP2_DATA || frame->hd.type == NGHTTP2_HEADERS) &&
                                 (frame->hd.flags & NGHTTP2_FLAG_END_STREAM) != 0;
        if (requestEnds) self->answer(frame->hd.stream_id);
        return 0;
      });
  nghttp2_session_callbacks_set_on_stream_close_callback(
      callbacks, [](nghttp2_session*, std::int32_t id, std::uint32_t, void* data) -> int {
        auto* self = static_cast<Impl*>(data);
        if (self->streams.erase(id) != 0) ++self->streamChanges;
        return 0;
      });
  nghttp2_session_server_new(&impl_->session, callbacks, impl_.get());
  nghttp2_session_callbacks_del(callbacks);
  // Tells the peer the limits. The header size is advisory in HTTP/2, so the header callback still
  // does its own counting.
  const nghttp2_settings_entry settings[] = {
      {NGHTTP2_SETTINGS_MAX_CONCURRENT_STREAMS, limits.concurrentStreams},
      {NGHTTP2_SETTINGS_MAX_HEADER_LIST_SIZE, static_cast<std::uint32_t>(limits.headerBytes)},
  };
  nghttp2_submit_settings(impl_->session, NGHTTP2_FLAG_NONE, settings, std::size(settings));
}

Http2Session::~Http2Session() { nghttp2_session_del(impl_->session); }

bool Http2Session::receive(std::span<const char> bytes) {
  return nghttp2_io::receive(impl_->session, bytes, impl_->failed);
}

std::string_view Http2Session::takeOutput() {
  // Bounded by what the library has to send: answers to the streams open, each at most the
  // peer's window, and its own frames.
  nghttp2_io::takeOutput(impl_->session, impl_->output, impl_->failed);
  return impl_->output;
}

bool Http2Session::alive() const {
  // After a GOAWAY, with no stream open and the queued frames taken, the library wants neither to
  // read nor to write.
  return !impl_->failed &&
         (nghttp2_session_want_read(impl_->session) != 0 || nghttp2_session_want_write(impl_->session) != 0);
}

bool Http2Session::greeted() const noexcept { return impl_->greeted; }

std::size_t Http2Session::openStreams() const noexcept { return impl_->streams.size(); }

std::size_t Http2Session::streamChanges() const noexcept { return impl_->streamChanges; }

// Just queues the frame; it leaves with the next takeOutput, so the caller must still write before
// closing.
void Http2Session::goAway(std::string_view reason) {
  // The last stream it took, so that a client knows no later one of its was seen.
  nghttp2_submit_goaway(impl_->session, NGHTTP2_FLAG_NONE, nghttp2_session_get_last_proc_stream_id(impl_->session),
                        NGHTTP2_NO_ERROR, reinterpret_cast<const std::uint8_t*>(reason.data()), reason.size());
}

}  // namespace brindlex::host
