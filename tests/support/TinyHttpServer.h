#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 (a free port) for tests of the remote data: each path gets a
// scripted answer, including the bad ones a real server gives now and then (a body cut short, a huge
// body, no answer at all). It answers one request per connection and closes it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class TinyHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    // More than the body's size gives a response cut short.
    long declaredLength = -1;
    // Reads the request and then says nothing until the server stops.
    bool silent = false;
  };

  TinyHttpServer() {
    mListen = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(mListen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(mListen, 16);
    socklen_t len = sizeof addr;
    ::getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
    mAccept = std::thread([this] { AcceptLoop(); });
  }
  ~TinyHttpServer() {
    mStop = true;
    mAccept.join();
    for (std::thread& t : mConnections) t.join();
    ::close(mListen);
  }

  void Set(const std::string& inPath, Answer inAnswer) {
    std::lock_guard<std::mutex> lock(mMutex);
    mAnswers[inPath] = std::move(inAnswer);
  }
  int port() const { return mPort; }
  std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }
  int requests() const { return mRequests.load(); }

 private:
  void AcceptLoop() {
    while (!mStop) {
      pollfd p{mListen, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(mListen, nullptr, nullptr);
      if (fd < 0) continue;
      mConnections.emplace_back([this, fd] { Serve(fd); });
    }
  }
  void Serve(int inFd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !mStop) {
      pollfd p{inFd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::read(inFd, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    ++mRequests;
    const size_t a = request.find(' ');
    const size_t b = a == std::string::npos ? a : request.find(' ', a + 1);
    const std::string path = b == std::string::npos ? "" : request.substr(a + 1, b - a - 1);
    Answer answer;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      auto it = mAnswers.find(path);
      if (it != mAnswers.end())
        answer = it->second;
      else
        answer.status = 404;
    }
    if (answer.silent) {
      while (!mStop) ::usleep(10000);
    } else {
      const long length = answer.declaredLength >= 0 ? answer.declaredLength : static_cast<long>(answer.body.size());
      std::string head = "HTTP/1.0 " + std::to_string(answer.status) + " X\r\nContent-Type: text/xml\r\n" +
                         "Content-Length: " + std::to_string(length) + "\r\n\r\n";
      WriteAll(inFd, head);
      WriteAll(inFd, answer.body);
    }
    ::close(inFd);
  }
  void WriteAll(int inFd, const std::string& inText) {
    size_t done = 0;
    while (done < inText.size() && !mStop) {
      ssize_t n = ::send(inFd, inText.data() + done, inText.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

  int mListen = -1;
  int mPort = 0;
  std::atomic<bool> mStop{false};
  std::atomic<int> mRequests{0};
  std::thread mAccept;
  std::vector<std::thread> mConnections;
  std::mutex mMutex;
  std::map<std::string, Answer> mAnswers;
};

}  // namespace testsupport
