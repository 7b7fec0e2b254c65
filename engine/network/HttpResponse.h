#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"

namespace engine {

// What came back for one request. When the transfer failed (no connection, a timeout, a stall,
// a truncated or oversized body) the code is -1, the body is empty, isSucceed() is false and
// the error text says why; a status other than 2xx keeps its code and body but is no success.
class HttpResponse : public Ref {
 public:
  explicit HttpResponse(HttpRequest* request) : _request(request) {}

  HttpRequest* getHttpRequest() const { return _request.get(); }
  long getResponseCode() const { return _responseCode; }
  std::vector<char>* getResponseData() { return &_data; }
  std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
  bool isSucceed() const { return _succeed; }
  const char* getErrorBuffer() const { return _error.c_str(); }
  // The Location of a 3xx reply to a request that does not follow redirects.
  const std::string& getRedirectUrl() const { return _redirectUrl; }

  void setResponseCode(long code) { _responseCode = code; }
  void setResponseData(std::vector<char> data) { _data = std::move(data); }
  void setSucceed(bool succeed) { _succeed = succeed; }
  void setErrorBuffer(const std::string& error) { _error = error; }
  void setRedirectUrl(const std::string& url) { _redirectUrl = url; }

 private:
  RefPtr<HttpRequest> _request;
  long _responseCode = -1;
  std::vector<char> _data;
  bool _succeed = false;
  std::string _error;
  std::string _redirectUrl;
};

}  // namespace engine
