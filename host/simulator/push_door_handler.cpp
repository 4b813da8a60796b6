/*
 * Joins the push door's HTTP/2 sessions to the push service: a request goes through `answerPush`,
 * and its answer becomes a response, with optional headers left out when they have no value.
 */
#include "host/simulator/push_door_handler.hpp"

#include <utility>

namespace brindlex::host {

Http2Response http2Response(const PushAnswer& answer) {
  Http2Response response;
  response.status = answer.status;
  response.body = answer.body;
  response.headers.push_back({"apns-id", answer.apnsId});
  if (!answer.body.empty()) response.headers.push_back({"content-type", "application/json"});
  if (!answer.phone.empty()) response.headers.push_back({std::string(phoneHeader), answer.phone});
  if (!answer.detail.empty()) response.headers.push_back({std::string(detailHeader), answer.detail});
  return response;
}

Http2Session::Handler pushDoorHandler(std::shared_ptr<const PushService> service) {
  // Made once per call and shared by copies of the handler, so each connection needs its own
  // `pushDoorHandler` call.
  auto connection = std::make_shared<ConnectionTokenState>();
  return [service = std::move(service), connection](const Http2Request& request) {
    return http2Response(answerPush(*service, PushEntry::http2, request.method, request.path, request.headers,
                                    request.body, connection.get()));
  };
}

}  // namespace brindlex::host
