#include "engine/net/HttpGet.h"

// Calls go through the table of functions below, which the type-checking macros would rewrite.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/platform/SharedLibrary.h"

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

// libcurl, opened by the first request: linked, it and the twenty libraries it brings (TLS, LDAP, SSH,
// Kerberos, ...) would load at every start, and most runs fetch nothing.
#define FW_CURL_FUNCTIONS(X) \
  X(curl_easy_cleanup)       \
  X(curl_easy_getinfo)       \
  X(curl_easy_init)          \
  X(curl_easy_perform)       \
  X(curl_easy_setopt)        \
  X(curl_easy_strerror)      \
  X(curl_global_init)

struct CurlFunctions {
  FW_CURL_FUNCTIONS(FW_LIBRARY_FUNCTION)
};

void BindAll(SharedLibrary& library, CurlFunctions& functions) { FW_CURL_FUNCTIONS(FW_BIND_LIBRARY_FUNCTION) }

// libcurl's functions, set up once for the process; null, and why in outError, when it cannot be loaded.
const CurlFunctions* Curl(std::string* outError) {
  static LazyLibrary<CurlFunctions> sCurl(FROSTWAKE_SONAME_CURL, BindAll);
  const CurlFunctions* curl = sCurl.Get(outError);
  static std::once_flag sInit;
  if (curl) std::call_once(sInit, [curl] { curl->curl_global_init(CURL_GLOBAL_DEFAULT); });
  return curl;
}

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

void Run(const std::shared_ptr<HttpGet::Shared>& inShared, const CurlFunctions& inCurl) {
  HttpGet::Shared& s = *inShared;
  CURL* curl = inCurl.curl_easy_init();
  if (!curl) {
    s.error = "no curl handle";
    s.done = true;
    return;
  }
  const long timeoutMs = static_cast<long>(s.limits.timeoutSeconds * 1000.0);
  inCurl.curl_easy_setopt(curl, CURLOPT_URL, s.url.c_str());
  inCurl.curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  inCurl.curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  inCurl.curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  inCurl.curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  inCurl.curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  inCurl.curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
  inCurl.curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.limits.maxBytes));
  inCurl.curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  inCurl.curl_easy_setopt(curl, CURLOPT_WRITEDATA, &s);
  const CURLcode code = inCurl.curl_easy_perform(curl);
  long status = 0;
  inCurl.curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  inCurl.curl_easy_cleanup(curl);
  if (s.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    s.error = "too large (over " + std::to_string(s.limits.maxBytes) + " bytes)";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    s.error = "timed out after " + std::to_string(timeoutMs) + " ms";
  } else if (code != CURLE_OK) {
    s.error = inCurl.curl_easy_strerror(code);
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
  auto shared = std::make_shared<Shared>();
  shared->url = inURL;
  shared->limits = inLimits;
  const CurlFunctions* curl = Curl(&shared->error);
  if (!curl) {
    // Failed at once, as a request that could not connect would.
    shared->done = true;
    return std::unique_ptr<HttpGet>(new HttpGet(std::move(shared)));
  }
  // The thread keeps the state alive: a loader that goes away mid-request leaves it to finish.
  std::thread(Run, shared, std::cref(*curl)).detach();
  return std::unique_ptr<HttpGet>(new HttpGet(std::move(shared)));
}

HttpGet::~HttpGet() = default;

bool HttpGet::isDone() const { return mShared->done.load(); }
bool HttpGet::succeeded() const { return isDone() && mShared->ok; }
const std::string& HttpGet::body() const { return mShared->body; }
const std::string& HttpGet::error() const { return mShared->error; }

}  // namespace fw
