/*
 * Sends requests to the server: ask() joins the host's address, a path and a number, and hands the
 * result to fetch(), which takes other complete addresses too.
 */
#pragma once

#include "engine/net/HttpClient.h"
#include "services/Host.h"

namespace tamro::webServer {

inline constexpr const char* kTimePath = "/ntpjson/";
inline constexpr const char* kFeedPath = "/tamro/info.php";
inline constexpr const char* kTermsPath = "/kiyakuw/";
inline constexpr auto kTimeout = std::chrono::seconds(5);

inline void fetch(std::string url, HttpClient::Callback callback)
{
    HttpClient::get().fetch({std::move(url), {"Content-Type: application/json; charset=utf-8"}}, std::move(callback));
}

// The server's services take one bare number as their whole query.
inline void ask(const char* path, std::int64_t query, HttpClient::Callback callback)
{
    // With kTimePath and 5, the address ends in "/ntpjson/?5".
    fetch(Host::get().serverAddress() + path + '?' + std::to_string(query), std::move(callback));
}

} // namespace tamro::webServer
