/*
 * Runs one HTTP transfer on the calling thread through a libcurl that is loaded at run time.
 * performTransfer sets up an easy handle, and curl then calls onBody and onProgress on the same
 * thread until the transfer ends. Both callbacks reach the caller's writer, reporter and cancel
 * flag through a TransferState on the stack, which also records why a callback stopped the
 * transfer. That record is then used to choose the error text.
 */
#include "engine/network/CurlTransfer.h"

#include <curl/curl.h>

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

// The pointers are borrowed from performTransfer's arguments and are valid only during that call.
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
  // Comparing with the room left avoids an overflowing sum, and received never passes the cap, so
  // the subtraction cannot wrap. With a cap of 100 and 90 received, a piece of 10 passes and one
  // of 11 fails.
  if (bytes > state->limits->maxBodyBytes - state->received) {
    state->overCap = true;
    return 0;  // makes curl fail with a write error
  }
  state->received += bytes;
  // An empty writer is allowed: the body is counted and dropped.
  if (*state->writer && !(*state->writer)(data, bytes)) {
    state->writerRefused = true;
    return 0;
  }
  return bytes;
}

int onProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
  auto* state = static_cast<TransferState*>(user);
  // A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK. Curl also calls this while no
  // data flows, so a stalled transfer can still be cancelled.
  if (state->cancel && state->cancel->load()) return 1;
  // Curl gives 0 for an unknown total, which is passed on as -1.
  if (*state->progress && received > 0) (*state->progress)(received, expected > 0 ? expected : -1);
  return 0;
}

// libcurl is loaded with the first transfer, not with the process: it and the libraries it needs
// are bound at load time, which took most of a launch's time before main().
struct Curl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

// Null when libcurl cannot be loaded. Loaded and initialised once, whichever thread asks first.
const Curl* loadedCurl() {
  // The static's initialiser runs once under the language's own lock, and a failure is kept too:
  // later calls get null without another try.
  static const Curl* const loaded = []() -> const Curl* {
    void* library = openSharedLibrary("libcurl.so.4");
    if (!library) return nullptr;
    // Static, because the returned pointer must outlive the lambda.
    static Curl table;
    if (!bindSymbol(library, "curl_global_init", table.globalInit) ||
        !bindSymbol(library, "curl_easy_init", table.easyInit) ||
        !bindSymbol(library, "curl_easy_setopt", table.easySetopt) ||
        !bindSymbol(library, "curl_easy_perform", table.easyPerform) ||
        !bindSymbol(library, "curl_easy_getinfo", table.easyGetinfo) ||
        !bindSymbol(library, "curl_easy_strerror", table.easyStrerror) ||
        !bindSymbol(library, "curl_easy_cleanup", table.easyCleanup) ||
        !bindSymbol(library, "curl_slist_append", table.slistAppend) ||
        !bindSymbol(library, "curl_slist_free_all", table.slistFreeAll))
      return nullptr;
    // Has to come before the first easy handle is made; the enclosing static keeps two threads
    // from running it at once.
    table.globalInit(CURL_GLOBAL_DEFAULT);
    return &table;
  }();
  return loaded;
}

}  // namespace

TransferResult performTransfer(const TransferRequest& request, const TransferLimits& limits,
                               const BodyWriter& writer, const ProgressReporter& progress,
                               const std::atomic<bool>* cancel) {
  TransferResult result;
  const Curl* lib = loadedCurl();
  if (!lib) {
    result.error = "cannot load libcurl";
    return result;
  }
  CURL* curl = lib->easyInit();
  if (!curl) {
    result.error = "cannot create a transfer";
    return result;
  }
  TransferState state{&limits, &writer, &progress, cancel};
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const std::string& header : request.headers)
    headers = lib->slistAppend(headers, header.c_str());

  lib->easySetopt(curl, CURLOPT_URL, request.url.c_str());
  lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // The option call is variadic, so each number must already have the type curl reads: long here,
  // curl_off_t for the options ending in _LARGE.
  lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  lib->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
  lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
  lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  lib->easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  lib->easySetopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  // Stops a reply whose announced length is too big before its body is read. The count in onBody
  // covers replies that announce none.
  lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  lib->easySetopt(curl, CURLOPT_WRITEDATA, &state);
  // Without this curl never calls onProgress, and cancelling would have no effect.
  lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  lib->easySetopt(curl, CURLOPT_XFERINFODATA, &state);
  if (headers) lib->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.post) {
    lib->easySetopt(curl, CURLOPT_POST, 1L);
    // Curl keeps this pointer without copying, so the request must stay unchanged until the
    // transfer ends. The explicit size lets the body contain zero bytes.
    lib->easySetopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    lib->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                    static_cast<curl_off_t>(request.body.size()));
  }

  CURLcode code = lib->easyPerform(curl);
  // Read before the outcome is checked, so a transfer that broke off after the headers still
  // reports its status.
  lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.statusCode);
  if (code == CURLE_OK) {
    // Completed speaks of the transfer only: a 404 reply that arrives whole counts as completed,
    // and callers must check the status.
    result.completed = true;
    char* redirect = nullptr;
    if (lib->easyGetinfo(curl, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect) {
      // The string belongs to the handle, so it is copied before the cleanup below.
      result.redirectUrl = redirect;
    }
  } else if (state.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    // The state's flags are tested before the general case because curl reports either refusal by
    // onBody as the same write error.
    result.error = "the body is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
  } else if (state.writerRefused) {
    result.error = "the body could not be stored";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.error = "cancelled";
  } else {
    result.error = errorBuffer[0] ? errorBuffer : lib->easyStrerror(code);
  }
  // Curl does not copy the header list, so it can be freed only after the transfer.
  lib->slistFreeAll(headers);
  lib->easyCleanup(curl);
  return result;
}

}  // namespace engine
