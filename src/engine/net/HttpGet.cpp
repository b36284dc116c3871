#include "engine/net/HttpGet.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace fw {

struct HttpGet::Shared {
  std::string url;
  Limits limits;
  std::string body;
  std::string error;
  bool ok = false;
  bool tooLarge = false;
  std::atomic<bool> done{false};
};

namespace {

size_t OnBody(char* inData, size_t inSize, size_t inCount, void* inShared) {
  auto* shared = static_cast<HttpGet::Shared*>(inShared);
  const size_t n = inSize * inCount;
  if (shared->body.size() + n > shared->limits.maxBytes) {
    shared->tooLarge = true;
    return 0;  // curl stops with a write error
  }
  shared->body.append(inData, n);
  return n;
}

void Run(const std::shared_ptr<HttpGet::Shared>& inShared) {
  HttpGet::Shared& s = *inShared;
  CURL* curl = curl_easy_init();
  if (!curl) {
    s.error = "no curl handle";
    s.done = true;
    return;
  }
  const long timeoutMs = static_cast<long>(s.limits.timeoutSeconds * 1000.0);
  curl_easy_setopt(curl, CURLOPT_URL, s.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.limits.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &s);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (s.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    s.error = "too large (over " + std::to_string(s.limits.maxBytes) + " bytes)";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    s.error = "timed out after " + std::to_string(timeoutMs) + " ms";
  } else if (code != CURLE_OK) {
    s.error = curl_easy_strerror(code);
  } else if (status < 200 || status > 299) {
    s.error = "HTTP " + std::to_string(status);
  } else {
    s.ok = true;
  }
  if (!s.ok) s.body.clear();
  s.done = true;
}

}  // namespace

std::unique_ptr<HttpGet> HttpGet::Start(const std::string& inURL, Limits inLimits) {
  static std::once_flag sInit;
  std::call_once(sInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  auto shared = std::make_shared<Shared>();
  shared->url = inURL;
  shared->limits = inLimits;
  // The thread keeps the state alive: a loader that goes away mid-request leaves it to finish.
  std::thread(Run, shared).detach();
  return std::unique_ptr<HttpGet>(new HttpGet(std::move(shared)));
}

HttpGet::~HttpGet() = default;

bool HttpGet::isDone() const { return mShared->done.load(); }
bool HttpGet::succeeded() const { return isDone() && mShared->ok; }
const std::string& HttpGet::body() const { return mShared->body; }
const std::string& HttpGet::error() const { return mShared->error; }

}  // namespace fw
