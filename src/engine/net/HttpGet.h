#pragma once
// One HTTP GET on a worker thread (libcurl), so a frame never waits on the network. The body is
// bounded in size and the whole request in time; certificates are always verified; only http and
// https are fetched, and redirects are not followed. Poll isDone() from the frame loop.
#include <cstddef>
#include <memory>
#include <string>

namespace fw {

class HttpGet {
 public:
  struct Limits {
    size_t maxBytes = 1024 * 1024;
    double timeoutSeconds = 5.0;
  };

  // Starts the request at once. Dropping the handle lets the request finish on its own.
  static std::unique_ptr<HttpGet> Start(const std::string& inURL, Limits inLimits);
  ~HttpGet();

  bool isDone() const;
  // Meaningful once done: a complete 2xx body within the limits.
  bool succeeded() const;
  const std::string& body() const;
  // Why it failed: "HTTP 404", "too large", "timed out", curl's own words.
  const std::string& error() const;

  // The request's state, shared with its worker thread.
  struct Shared;

 private:
  explicit HttpGet(std::shared_ptr<Shared> inShared) : mShared(std::move(inShared)) {}
  std::shared_ptr<Shared> mShared;
};

}  // namespace fw
