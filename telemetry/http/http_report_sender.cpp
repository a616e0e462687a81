/*
 * Builds one curl easy handle per report and either runs it to its end on the spot, for a closing
 * send, or hands it to the shared multi handle. A handle the multi handle accepts stays in
 * transfers_ until advance() finds it done or the destructor drops it; every path ends in
 * finishRequest, which frees the handle and the Request attached to it.
 */
#include "telemetry/http/http_report_sender.h"

#include <curl/curl.h>

#include <mutex>
#include <vector>

namespace podem {

namespace {

// Ordinary reports give up after this long; they are fire-and-forget.
constexpr long kOrdinaryTimeoutMs = 15000;

CURLM* multiOf(void* handle) {
  return static_cast<CURLM*>(handle);
}

// Only the header list must outlive the request; curl copies the body.
struct Request {
  curl_slist* headers = nullptr;
};

// Claiming every byte keeps the transfer going: a smaller count would make curl abort with a write
// error, and with no callback curl would print the answer to stdout.
size_t discardBody(char*, size_t size, size_t count, void*) {
  return size * count;
}

// Takes a handle that is no longer on the multi handle. The Request is read back first, because
// cleanup destroys the handle that holds its pointer.
void finishRequest(CURL* easy) {
  Request* request = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
  if (request) curl_slist_free_all(request->headers);
  delete request;
  curl_easy_cleanup(easy);
}

}  // namespace

HttpReportSender::HttpReportSender(std::string endpoint) : endpoint_(std::move(endpoint)) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

HttpReportSender::~HttpReportSender() {
  // Unfinished ordinary reports are dropped; the open run is already saved for the next start.
  for (void* easy : transfers_) {
    curl_multi_remove_handle(multiOf(multi_), easy);
    finishRequest(easy);
  }
  curl_multi_cleanup(multiOf(multi_));
}

void* HttpReportSender::newRequest(const std::string& body, long timeoutMs) const {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  auto* request = new Request;
  request->headers = curl_slist_append(nullptr, "Content-Type: text/plain");
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request);
  curl_easy_setopt(easy, CURLOPT_URL, endpoint_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->headers);
  // The size goes in before the body: COPYPOSTFIELDS copies that many bytes at once, where without
  // it curl would stop at the first zero byte.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Keeps curl from using signals for its timeouts.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discardBody);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  return easy;
}

bool HttpReportSender::send(const std::string& body, bool closing) {
  if (endpoint_.empty()) return false;
  CURL* easy = newRequest(body, closing ? kClosingSendLimitMs : kOrdinaryTimeoutMs);
  if (!easy) return false;
  if (closing) {
    CURLcode result = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    finishRequest(easy);
    return result == CURLE_OK && status >= 200 && status < 300;
  }
  if (curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
    finishRequest(easy);
    return true;  // ordinary sends report success whatever happens to them
  }
  transfers_.push_back(easy);
  // Starts the request now instead of at the next step.
  advance();
  return true;
}

void HttpReportSender::advance() {
  if (transfers_.empty()) return;
  CURLM* multi = multiOf(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message may not be read after its handle is removed, so the handle is copied out first.
    // The transfer's result is not looked at.
    CURL* easy = message->easy_handle;
    curl_multi_remove_handle(multi, easy);
    std::erase(transfers_, easy);
    finishRequest(easy);
  }
}

}  // namespace podem
