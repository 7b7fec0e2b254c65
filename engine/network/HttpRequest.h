#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request as the game builds it. The client retains it until its callback has run.
class HttpRequest : public Ref {
 public:
  enum class Type { GET, POST };
  using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

  HttpRequest() = default;

  void setUrl(const std::string& url) { _url = url; }
  const std::string& getUrl() const { return _url; }
  void setRequestType(Type type) { _type = type; }
  Type getRequestType() const { return _type; }
  void setRequestData(const char* data, size_t size) { _data.assign(data, data + size); }
  const char* getRequestData() const { return _data.data(); }
  size_t getRequestDataSize() const { return _data.size(); }
  void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
  const std::vector<std::string>& getHeaders() const { return _headers; }
  void setTag(const std::string& tag) { _tag = tag; }
  const std::string& getTag() const { return _tag; }
  // On by default; off, a 3xx reply comes back as it is, with its target in the response.
  void setFollowRedirects(bool follow) { _followRedirects = follow; }
  bool getFollowRedirects() const { return _followRedirects; }
  void setResponseCallback(const ResponseCallback& callback) { _callback = callback; }
  const ResponseCallback& getResponseCallback() const { return _callback; }

 private:
  std::string _url;
  Type _type = Type::GET;
  std::vector<char> _data;
  std::vector<std::string> _headers;
  std::string _tag;
  bool _followRedirects = true;
  ResponseCallback _callback;
};

}  // namespace engine
