/*
 * Runs a prepared web request as a coroutine on the owner component and hands its result to
 * finish.
 */
#include "src/net/RestClient.h"

#include "engine/platform/Log.h"

namespace mechanova {

namespace {

engine::Routine SendAndWait(std::unique_ptr<engine::WebRequest> web,
                            std::function<void(const engine::WebResult&)> finish) {
  // The coroutine's frame owns the request across the waits, so this pointer stays valid until
  // finish returns.
  engine::WebRequest* request = web.get();
  request->Send();
  co_await engine::WaitUntil([request] { return request->IsDone(); });
  finish(request->Result());
}

}  // namespace

void RestClient::LogNetworkError(const std::string& text) {
  engine::Log::Error(text);
}

void RestClient::Run(std::unique_ptr<engine::WebRequest> web,
                     std::function<void(const engine::WebResult&)> finish) {
  engine::Component* runner = _corountiner.Get();
  // Returning here destroys the request unsent, and finish is not called.
  if (!runner) return;
  runner->StartCoroutine(SendAndWait(std::move(web), std::move(finish)));
}

}  // namespace mechanova
