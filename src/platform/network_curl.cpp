/*
 * Fetches pages and files on one worker thread and hands the results back through the game's
 * mailbox. The calling thread numbers a request, stores its callback in a table under that number
 * and queues the request. The worker drives the transfers through a libcurl multi handle and posts
 * answers that carry the number, which is matched to its callback when the mailbox runs the
 * message. Requests turned down early take the same way back without the queue. The threads share
 * the queue, the table and the stop flag, and the worker must be joined before what it uses is
 * freed.
 */
#include "platform/network_curl.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/files_posix.hpp"

namespace velmorra::platform {

using engine::HttpAnswer;

namespace {

// Runs on the thread that builds the first network, before its worker starts, so libcurl's global
// state is ready before a handle is made.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "http" or "https" for the URLs we fetch; empty for anything else.
std::string schemeOf(const std::string& url) {
    // With no flags set, libcurl's parser rejects a URL that has no scheme, so such a URL ends as
    // an empty string here, like "ftp" does further down.
    CURLU* parsed = curl_url();
    if (!parsed) return {};
    std::string scheme;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
            scheme = part;
            curl_free(part);
        }
    }
    curl_url_cleanup(parsed);
    // Lower case makes the comparison below, and the redirect rule built from the result,
    // independent of how the URL was typed: "HTTPS" becomes "https".
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return {};
    return scheme;
}

HttpAnswer failure(std::string error, int status = 0) {
    HttpAnswer answer;
    answer.status = status;
    answer.error = std::move(error);
    return answer;
}

}  // namespace

// The callbacks never leave the game's thread side: the worker only knows request numbers, so a
// callback's captures are made and destroyed where the game lives.
class CallbackTable {
public:
    void add(std::uint64_t id, engine::Network::Callback done) {
        std::lock_guard lock{mutex_};
        callbacks_.emplace(id, std::move(done));
    }

    void deliver(std::uint64_t id, const HttpAnswer& answer) {
        // The callback is taken out under the lock but called after it is released, so it may
        // start another request, which locks the same table in add(). Erasing it first means it
        // runs at most once. An unknown number, as after close(), is ignored.
        engine::Network::Callback done;
        {
            std::lock_guard lock{mutex_};
            auto it = callbacks_.find(id);
            if (it == callbacks_.end()) return;
            done = std::move(it->second);
            callbacks_.erase(it);
        }
        if (done) done(answer);
    }

    void close() {
        // Declared before the lock, so it is destroyed after the lock is released: destructors of
        // whatever the callbacks captured then run without the mutex held.
        std::unordered_map<std::uint64_t, engine::Network::Callback> dropped;
        std::lock_guard lock{mutex_};
        dropped.swap(callbacks_);
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::uint64_t, engine::Network::Callback> callbacks_;
};

struct CurlNetwork::Impl {
    struct Request {
        std::uint64_t id = 0;
        std::string url;
        std::string scheme;
        std::string fileName;   // set for downloads
        bool isDownload = false;
    };

    // libcurl keeps raw pointers to this object and its error buffer while the transfer runs, so
    // it must not move; run() holds each one by unique_ptr for that reason. A download gathers in
    // `body` too, and reaches the disk only once it is complete.
    struct Transfer {
        Impl* owner = nullptr;
        Request request;
        CURL* easy = nullptr;
        std::string body;
        bool oversize = false;
        char error[CURL_ERROR_SIZE] = {};
    };

    Impl(engine::Mailbox& box, engine::Files& fileStore, NetworkSettings config)
        : mailbox{box}, files{fileStore}, settings{std::move(config)} {
        initCurlOnce();
        multi = curl_multi_init();
        // With 0 the worker would never take a request from the queue. This has to be settled
        // before the thread starts, as the worker reads the settings without a lock.
        if (settings.maxParallel == 0) settings.maxParallel = 1;
        worker = std::thread{[this] { run(); }};
    }

    ~Impl() {
        // The order matters: raise the flag, wake the worker out of its sleep, join it, and only
        // then free the multi handle it was using. Closing the table last also drops the callbacks
        // of answers the worker posted on its way out.
        stopping = true;
        if (multi) curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
        if (multi) curl_multi_cleanup(multi);
        callbacks->close();
    }

    void submit(Request request, engine::Network::Callback done) {
        request.id = nextId++;
        // Registered before the request is queued, since the worker may answer as soon as it sees
        // it, and an answer without an entry in the table is dropped.
        callbacks->add(request.id, std::move(done));
        if (!multi) return answer(request.id, failure("the network could not start"));
        {
            std::lock_guard lock{queueMutex};
            queue.push_back(std::move(request));
        }
        // A wake-up sent while the worker is not sleeping makes its next poll return at once, so a
        // request queued just before that poll is not left waiting.
        curl_multi_wakeup(multi);
    }

    void refuse(engine::Network::Callback done, std::string why) {
        std::uint64_t id = nextId++;
        callbacks->add(id, std::move(done));
        answer(id, failure(std::move(why)));
    }

    // Posted, never called directly, so that even an immediate failure reaches the game in turn.
    void answer(std::uint64_t id, HttpAnswer result) {
        // The message shares ownership of the table, so one still waiting after the network is
        // gone finds a closed, empty table instead of freed memory.
        mailbox.post([table = callbacks, id, result = std::move(result)] { table->deliver(id, result); });
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        // The limit itself is allowed. With the default 4194304 bytes and 4194000 already held, a
        // piece of 304 is kept and one of 305 ends the transfer.
        if (transfer->body.size() + bytes > transfer->owner->settings.maxBytes) {
            transfer->oversize = true;
            return 0;  // anything short of `bytes` aborts the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
        auto* transfer = static_cast<Transfer*>(user);
        // A nonzero return makes libcurl abort the transfer, so a stop also takes effect in the
        // middle of curl_multi_perform.
        if (transfer->owner->stopping) return 1;
        if (downloaded > 0 && static_cast<std::uint64_t>(downloaded) > transfer->owner->settings.maxBytes) {
            transfer->oversize = true;
            return 1;
        }
        return 0;
    }

    bool start(Transfer& transfer) {
        CURL* easy = curl_easy_init();
        if (!easy) return false;
        transfer.easy = easy;
        const auto& request = transfer.request;
        bool set = true;
        // After the first option that fails, `set` stays false and the remaining ones are skipped;
        // the single check below covers them all.
        auto opt = [&](CURLoption option, auto value) { set = set && curl_easy_setopt(easy, option, value) == CURLE_OK; };
        opt(CURLOPT_URL, request.url.c_str());
        opt(CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects keep to the scheme we started with.
        opt(CURLOPT_REDIR_PROTOCOLS_STR, request.scheme.c_str());
        opt(CURLOPT_FOLLOWLOCATION, 1L);
        opt(CURLOPT_MAXREDIRS, settings.maxRedirects);
        opt(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
        opt(CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
        // Refuses an answer whose announced length is too large before its body is read. onBody
        // and onProgress catch those that announce no length.
        opt(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBytes));
        opt(CURLOPT_SSL_VERIFYPEER, 1L);
        opt(CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for its timeouts, which do not suit a process with
        // several threads.
        opt(CURLOPT_NOSIGNAL, 1L);
        opt(CURLOPT_USERAGENT, settings.userAgent.c_str());
        if (settings.proxy) opt(CURLOPT_PROXY, settings.proxy->c_str());
        opt(CURLOPT_WRITEFUNCTION, &Impl::onBody);
        opt(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
        opt(CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
        opt(CURLOPT_XFERINFODATA, static_cast<void*>(&transfer));
        // Progress reports are off by default; without this line onProgress would not be called.
        opt(CURLOPT_NOPROGRESS, 0L);
        opt(CURLOPT_ERRORBUFFER, transfer.error);
        opt(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
        // On failure the handle is freed here and the pointer cleared, so the caller has nothing
        // to clean up and only posts the answer.
        if (!set || curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            transfer.easy = nullptr;
            return false;
        }
        return true;
    }

    HttpAnswer conclude(Transfer& transfer, CURLcode result) {
        // libcurl writes a long through this pointer, so the type must stay long. It remains 0
        // when no response arrived.
        long code = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
        HttpAnswer out;
        out.status = static_cast<int>(code);
        // Tested before the general error, because a transfer cut off by our own callbacks ends
        // with a generic abort or write error that would hide the real cause.
        if (transfer.oversize || result == CURLE_FILESIZE_EXCEEDED) {
            out.error = fmt::format("the answer is larger than {} bytes", settings.maxBytes);
            return out;
        }
        if (result != CURLE_OK) {
            // The buffer starts out empty and holds the more detailed message when libcurl wrote
            // one; otherwise the general text for the code is used.
            out.error = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
            return out;
        }
        // Redirects have been followed by now, so a 3xx that gets here is final: 204 passes, 304
        // fails as "HTTP 304". The error page of a download is discarded, not saved.
        if (code < 200 || code > 299) {
            out.error = fmt::format("HTTP {}", code);
            if (!transfer.request.isDownload) out.body = std::move(transfer.body);
            return out;
        }
        if (transfer.request.isDownload) {
            // Runs on the worker thread. If saving fails, the answer keeps the server's status,
            // such as 200, but carries an error and is not marked ok.
            if (!files.write(transfer.request.fileName, transfer.body, engine::BaseDir::Documents)) {
                out.error = fmt::format("could not save {}", transfer.request.fileName);
                return out;
            }
        } else {
            out.body = std::move(transfer.body);
        }
        out.ok = true;
        return out;
    }

    void finish(Transfer& transfer, CURLcode result) {
        // The outcome is read first, as it needs the live handle; the handle must then leave the
        // multi handle before it is freed.
        HttpAnswer out = conclude(transfer, result);
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
        answer(transfer.request.id, std::move(out));
    }

    void run() {
        std::vector<std::unique_ptr<Transfer>> active;
        while (!stopping) {
            // Take what waits, up to the number allowed at once.
            while (active.size() < settings.maxParallel) {
                Request next;
                {
                    std::lock_guard lock{queueMutex};
                    // Leaves the filling loop, not just this block, and releases the lock on the
                    // way.
                    if (queue.empty()) break;
                    next = std::move(queue.front());
                    queue.pop_front();
                }
                auto transfer = std::make_unique<Transfer>();
                transfer->owner = this;
                transfer->request = std::move(next);
                if (start(*transfer))
                    active.push_back(std::move(transfer));
                else
                    answer(transfer->request.id, failure("the request could not be prepared"));
            }

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            // One perform call can complete several transfers, so messages are read until none is
            // left.
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(active.begin(), active.end(),
                                       [&](const auto& t) { return t->easy == message->easy_handle; });
                if (it == active.end()) continue;
                // The result is passed by value because the message does not outlive the removal
                // of its handle inside finish().
                finish(**it, message->data.result);
                active.erase(it);
            }
            // Skips the sleep when the stop came during the work above.
            if (stopping) break;
            // Sleeps until a socket stirs, a timeout is due, or a request or the end wakes us.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Transfers still running at the end are freed without an answer; requests still queued go
        // with the queue.
        for (auto& transfer : active) {
            curl_multi_remove_handle(multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
    }

    engine::Mailbox& mailbox;
    engine::Files& files;
    NetworkSettings settings;
    CURLM* multi = nullptr;
    std::shared_ptr<CallbackTable> callbacks = std::make_shared<CallbackTable>();
    std::uint64_t nextId = 1;   // the game's thread only
    // Set by the destructor and read by the worker, both in its loop and inside onProgress, hence
    // atomic.
    std::atomic<bool> stopping{false};
    std::mutex queueMutex;
    std::deque<Request> queue;
    std::thread worker;   // last: it starts once everything above is ready
};

CurlNetwork::CurlNetwork(engine::Mailbox& mailbox, engine::Files& files, NetworkSettings settings)
    : impl_{std::make_unique<Impl>(mailbox, files, std::move(settings))} {}

CurlNetwork::~CurlNetwork() = default;

void CurlNetwork::get(const std::string& url, Callback done) {
    Impl::Request request;
    request.url = url;
    request.scheme = schemeOf(url);
    if (request.scheme.empty())
        return impl_->refuse(std::move(done), fmt::format("refused the URL \"{}\": only http and https", url));
    impl_->submit(std::move(request), std::move(done));
}

void CurlNetwork::download(const std::string& url, const std::string& fileName, Callback done) {
    Impl::Request request;
    request.url = url;
    request.scheme = schemeOf(url);
    request.fileName = fileName;
    request.isDownload = true;
    if (request.scheme.empty())
        return impl_->refuse(std::move(done), fmt::format("refused the URL \"{}\": only http and https", url));
    // Checked before queueing, so a refused name causes no traffic and never reaches the worker's
    // write.
    if (!isPlainRelativeName(fileName))
        return impl_->refuse(std::move(done), fmt::format("refused the file name \"{}\"", fileName));
    impl_->submit(std::move(request), std::move(done));
}

}  // namespace velmorra::platform
