/*
 * Carries requests from the main thread to one worker thread and the answers back. `fetch` files
 * the callback under a number and gives the worker a Transfer that knows just the number. The
 * worker's loop takes in waiting transfers, lets libcurl move them all at once, and finishes those
 * that are done. Each answer is posted to `MainQueue`, where the number is exchanged for its
 * callback. The mutex guards `_waiting`, which both threads use; `_active` needs none, since the
 * loop alone uses it.
 */
#include "engine/net/CurlHttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr long kMostRedirects = 5;
constexpr int kDeadlineCheckMilliseconds = 50;
constexpr int kIdleMilliseconds = 3'600'000;

// One request on its way. `onDone` is called on the worker's thread.
class Transfer {
public:
    using OnDone = std::function<void(HttpResponse)>;

    Transfer(const HttpRequest& request, HttpClient::Timeouts timeouts, OnDone onDone);
    // libcurl keeps `this` as the data for its callbacks, so a Transfer must stay at one address.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return _handle.get(); }
    void finish(CURLcode result);

private:
    // libcurl reads the value as a variable argument, so its type must be exactly what the option
    // expects: numbers go in as long, hence 1L.
    template <class T>
    void set(CURLoption option, T value)
    {
        curl_easy_setopt(handle(), option, value);
    }
    void setCallbacks();

    static int onConnected(void* self, char*, char*, int, int);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static std::size_t onBytes(char* bytes, std::size_t, std::size_t count, void* self);

    // libcurl does not copy the list, so it must outlive the handle. Members are destroyed in
    // reverse order, the handle first.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _handle{curl_easy_init(), curl_easy_cleanup};
    std::chrono::milliseconds _readTimeout;
    SteadyClock::time_point _deadline = SteadyClock::time_point::max();
    std::string _body;
    OnDone _onDone;
};

Transfer::Transfer(const HttpRequest& request, HttpClient::Timeouts timeouts, OnDone onDone)
    : _readTimeout(timeouts.read), _onDone(std::move(onDone))
{
    for (const std::string& header : request.headers)
        _headers.reset(curl_slist_append(_headers.release(), header.c_str()));
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_HTTPHEADER, _headers.get());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMostRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_FORBID_REUSE, 1L); // requests are minutes apart
    set(CURLOPT_QUICK_EXIT, 1L);   // a name look-up that hangs must not hold up the shut-down
    if (request.url.starts_with("http://127.0.0.1:"))
        set(CURLOPT_PROXY, ""); // the user's proxy cannot reach this machine's loopback
    setCallbacks();
}

void Transfer::setCallbacks()
{
    set(CURLOPT_PREREQFUNCTION, onConnected);
    set(CURLOPT_PREREQDATA, this);
    set(CURLOPT_XFERINFOFUNCTION, onProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_WRITEFUNCTION, onBytes);
    set(CURLOPT_WRITEDATA, this);
}

void Transfer::finish(CURLcode result)
{
    long status = 0;
    curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK)
        LOG_DEBUG("request failed: {}", curl_easy_strerror(result));
    // A transfer that breaks off half-way keeps its status and partial body, but has not
    // succeeded. 204 / 100 is 2 and succeeds; 304 / 100 is 3 and does not.
    _onDone({result == CURLE_OK && status / 100 == 2, static_cast<int>(status), std::move(_body)});
}

int Transfer::onConnected(void* self, char*, char*, int, int)
{
    auto& transfer = *static_cast<Transfer*>(self);
    // A redirect may connect again, and the earlier deadline then stands. With 60 seconds to read,
    // connecting at second 2 sets it to 62, and a second connection at 10 cannot move it to 70.
    transfer._deadline = std::min(transfer._deadline, SteadyClock::now() + transfer._readTimeout);
    return CURL_PREREQFUNC_OK;
}

int Transfer::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Anything but 0 makes libcurl abort the transfer. Until it has connected, the deadline is the
    // end of time and the connect timeout applies instead.
    return SteadyClock::now() > static_cast<Transfer*>(self)->_deadline ? 1 : 0;
}

std::size_t Transfer::onBytes(char* bytes, std::size_t, std::size_t count, void* self)
{
    std::string& body = static_cast<Transfer*>(self)->_body;
    // Checked before appending, so the body never outgrows the limit; one of exactly that size
    // still passes.
    if (body.size() + count > CurlHttpClient::kLargestBody)
        return CURL_WRITEFUNC_ERROR;
    body.append(bytes, count);
    return count;
}

} // namespace

class CurlHttpClient::Worker {
public:
    void add(std::unique_ptr<Transfer> transfer)
    {
        const std::scoped_lock lock(_mutex);
        _waiting.push_back(std::move(transfer));
        curl_multi_wakeup(_multi.get());
    }

private:
    void run(const std::stop_token& stop)
    {
        // Without this the thread could sleep through a stop for up to an hour. A wake-up that
        // comes just before the poll is not lost: the poll then returns at once.
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(_multi.get()); });
        while (!stop.stop_requested()) {
            startWaiting();
            int running = 0;
            curl_multi_perform(_multi.get(), &running);
            finishDone();
            // libcurl knows nothing of `_deadline`, so while transfers run the loop must come
            // round often enough for onProgress to notice it.
            const int patience = _active.empty() ? kIdleMilliseconds : kDeadlineCheckMilliseconds;
            curl_multi_poll(_multi.get(), nullptr, 0, patience, nullptr);
        }
        for (const auto& [handle, transfer] : _active)
            curl_multi_remove_handle(_multi.get(), handle);
    }

    void startWaiting()
    {
        const std::scoped_lock lock(_mutex);
        for (auto& transfer : _waiting) {
            CURL* handle = transfer->handle();
            if (curl_multi_add_handle(_multi.get(), handle) == CURLM_OK)
                _active.emplace(handle, std::move(transfer));
            else
                transfer->finish(CURLE_FAILED_INIT);
        }
        _waiting.clear();
    }

    void finishDone()
    {
        int queued = 0;
        // The message does not survive the removal of its handle, so its result is read first.
        // `done` keeps the Transfer alive until the handle has left the multi handle.
        while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &queued)) {
            const auto done = _active.extract(message->easy_handle);
            done.mapped()->finish(message->data.result);
            curl_multi_remove_handle(_multi.get(), done.key());
        }
    }

    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{curl_multi_init(), curl_multi_cleanup};
    std::mutex _mutex;
    std::vector<std::unique_ptr<Transfer>> _waiting;
    std::map<CURL*, std::unique_ptr<Transfer>> _active;
    // Declared last, so that the thread starts when the other members exist, and is stopped and
    // joined before they go.
    std::jthread _thread{[this](const std::stop_token& stop) { run(stop); }};
};

// Callbacks hold game objects, so they stay on the main thread and only their numbers travel.
struct CurlHttpClient::Callbacks {
    std::map<int, Callback> byNumber;
    int nextNumber = 0;
};

CurlHttpClient::CurlHttpClient() : _callbacks(std::make_shared<Callbacks>())
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlHttpClient::~CurlHttpClient()
{
    // The worker's handles must be gone before libcurl is shut down.
    _worker.reset();
    curl_global_cleanup();
}

void CurlHttpClient::fetch(HttpRequest request, Callback callback)
{
    const int number = _callbacks->nextNumber++;
    _callbacks->byNumber.emplace(number, std::move(callback));
    // Called on the worker's thread. The posted task may run after the client has gone, and then
    // finds the weak pointer empty. Extracting the entry before the call lets a callback fetch
    // again.
    const auto answer = [number, weak = std::weak_ptr(_callbacks)](HttpResponse response) {
        MainQueue::get().post([number, weak, response = std::move(response)] {
            if (const auto callbacks = weak.lock())
                callbacks->byNumber.extract(number).mapped()(response);
        });
    };
    if (!_worker)
        _worker = std::make_unique<Worker>();
    _worker->add(std::make_unique<Transfer>(request, timeouts, answer));
}

bool CurlHttpClient::isIdle() const
{
    return _callbacks->byNumber.empty();
}

} // namespace engine
