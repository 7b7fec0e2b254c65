#include "engine/network/CurlTransfer.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {
namespace {

struct TransferState {
  const TransferLimits* limits;
  const BodyWriter* writer;
  const ProgressReporter* progress;
  const std::atomic<bool>* cancel;
  size_t received = 0;
  bool overCap = false;
  bool writerRefused = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  size_t bytes = size * count;
  if (bytes > state->limits->maxBodyBytes - state->received) {
    state->overCap = true;
    return 0;  // makes curl fail with a write error
  }
  state->received += bytes;
  if (*state->writer && !(*state->writer)(data, bytes)) {
    state->writerRefused = true;
    return 0;
  }
  return bytes;
}

int onProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
  auto* state = static_cast<TransferState*>(user);
  if (state->cancel && state->cancel->load()) return 1;
  if (*state->progress && received > 0) (*state->progress)(received, expected > 0 ? expected : -1);
  return 0;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

TransferResult performTransfer(const TransferRequest& request, const TransferLimits& limits,
                               const BodyWriter& writer, const ProgressReporter& progress,
                               const std::atomic<bool>* cancel) {
  initCurlOnce();
  TransferResult result;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "cannot create a transfer";
    return result;
  }
  TransferState state{&limits, &writer, &progress, cancel};
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const std::string& header : request.headers)
    headers = curl_slist_append(headers, header.c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
  }

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.statusCode);
  if (code == CURLE_OK) {
    result.completed = true;
    char* redirect = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect) {
      result.redirectUrl = redirect;
    }
  } else if (state.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the body is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
  } else if (state.writerRefused) {
    result.error = "the body could not be stored";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.error = "cancelled";
  } else {
    result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result;
}

}  // namespace engine
