/*
 * Fetches the promotion feed and keeps its ads, popup and news in memory, with the pictures on
 * disk. requestInfo() asks for the feed, readFeed() takes in the answer later, and
 * cachingZelkAdImg() then starts the downloads, so a picture's path may name a file that has not
 * arrived yet. The check methods therefore look at the disk when they are asked. Shuffling or
 * removing ads changes the list that the other getters read.
 */
#include "services/ZelkAdManager.h"

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "services/NativeCodeLauncher_Android.h"
#include "services/WebServer.h"
#include "state/DataManager.h"

#include <algorithm>
#include <cctype>

namespace tamro {
namespace {

void copyText(const Value& member, std::string& field)
{
    // A missing or mistyped member leaves the field as it was. Since requestInfo() does not empty
    // the popup, a later feed that lacks a member keeps the earlier value.
    if (member.is<std::string>())
        field = member.asString();
}

void readLinks(const Value& object, ZelkLinks& links)
{
    copyText(object["urlschemes"], links.urlScheme);
    copyText(object["iosurl"], links.iosUrl);
    copyText(object["androidurl"], links.androidUrl);
}

void readPopup(const Value& object, ZelkPopup& popup)
{
    readLinks(object, popup);
    copyText(object["imageurl"], popup.imageUrl);
    copyText(object["ignore_version"], popup.ignoreVersion);
    if (object["version"].is<double>())
        popup.version = object["version"].asInt();
    popup.present = true;
}

ZelkAd readAd(const Value& object)
{
    ZelkAd ad;
    readLinks(object, ad);
    if (object["imageurl1"].is<std::string>())
        ad.imageUrls.push_back(object["imageurl1"].asString());
    return ad;
}

// The cache shares its folder with the save and the settings, and the feed chooses the names.
bool isPlainPictureName(std::string name)
{
    // Takes unsigned char because std::isalnum is undefined for negative values other than EOF. A
    // name such as "pic.png?v=2" fails on the question mark.
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; };
    if (!std::ranges::all_of(name, isPlain) || name.starts_with('.'))
        return false;
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".jpeg");
}

bool isCached(const std::string& path)
{
    return !path.empty() && Files::get().exists(path);
}

// Gives the path at which the picture is, or will be once it has arrived.
std::string cachePicture(const std::string& url)
{
    const std::string name = ZelkAdManager::getFileName(url);
    if (!isPlainPictureName(name))
        return {};
    std::string path = std::filesystem::absolute(Files::get().writableFolder() / name);
    // A file that exists is not fetched again, so a changed picture needs a new name, and two
    // addresses with the same file name share one file.
    if (!isCached(path)) {
        // The captures are copies, because the answer may come after this function has returned.
        webServer::fetch(url, [name, path](const HttpResponse& response) {
            const auto image = response.succeeded ? Image::decode(response.body) : std::nullopt;
            // Written as every file in the folder is, which may have gone or been replaced meanwhile.
            const auto write = [&image, &path](Files::Start) {
                return image->save(path) ? std::error_code() : std::make_error_code(std::errc::io_error);
            };
            std::error_code why;
            // The test of the image comes first: write() dereferences it and must not run after a
            // failed download or an undecodable body.
            if (!image || Files::get().write(name, write, why) != Files::Outcome::Written)
                LOG_DEBUG("cannot cache {}", path);
            else
                Files::get().forget(name);
        });
    }
    return path;
}

} // namespace

void ZelkAdManager::requestInfo()
{
    _tweets.clear();
    _ads.clear();
    const int startNum = dataManager().getStartNum();
    dataManager().setStartNum(Value(std::int64_t{startNum} + 1).asInt());
    HttpClient::get().timeouts.connect = webServer::kTimeout;
    webServer::ask(webServer::kFeedPath, startNum, [](const HttpResponse& response) {
        if (response.succeeded)
            getInstance()->readFeed(response.body);
        else
            LOG_DEBUG("the feed failed with status {}", response.status);
    });
}

void ZelkAdManager::readFeed(std::string_view body)
{
    const auto [feed, error] = parseJson(body);
    if (!error.empty()) {
        LOG_ASSERTION("Assert failed: {}", error);
        return;
    }
    for (const Value& tweet : feed["tweets"].asList()) {
        if (tweet.is<std::string>())
            _tweets.push_back(tweet.asString());
    }
    if (feed["popupimage"].is<Value::Dictionary>())
        readPopup(feed["popupimage"], _popup);
    for (const Value& ad : feed["zelkad"].asList()) {
        if (ad.is<Value::Dictionary>())
            _ads.push_back(readAd(ad));
    }
    LOG_DEBUG("{} ads", _ads.size());
    cachingZelkAdImg();
}

void ZelkAdManager::cachingZelkAdImg()
{
    if (_popup.present)
        _popup.imagePath = cachePicture(_popup.imageUrl);
    for (ZelkAd& ad : _ads) {
        // Rebuilt from the start, so that a repeated call does not append and path n still belongs
        // to address n.
        ad.imagePaths.clear();
        for (const std::string& url : ad.imageUrls)
            ad.imagePaths.push_back(cachePicture(url));
    }
}

std::string ZelkAdManager::getFileName(const std::string& url)
{
    // "pics/a.png" gives "a.png"; a trailing slash gives an empty name, for which cachePicture()
    // returns an empty path.
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

bool ZelkAdManager::checkZelkAd()
{
    // The new order is kept, so the ad tested here is also the first that getAllZelkAd() returns.
    // An ad without pictures counts as ready, since all_of holds for an empty list.
    _ads = shuffled(_ads);
    return !_ads.empty() && std::ranges::all_of(_ads.front().imagePaths, isCached);
}

std::vector<ZelkAd> ZelkAdManager::getNotInstallZelkAds() const
{
    std::vector<ZelkAd> ads = _ads;
    // Works on a copy; removeInstalled() is the one that changes the stored list.
    std::erase_if(ads, isInstalled);
    return shuffled(ads);
}

ZelkAd ZelkAdManager::getNotInstallZelkAd() const
{
    const auto found = std::ranges::find_if_not(_ads, isInstalled);
    return found == _ads.end() ? ZelkAd{} : *found;
}

void ZelkAdManager::removeInstalled()
{
    std::erase_if(_ads, isInstalled);
}

bool ZelkAdManager::isInstalled(const ZelkAd& ad)
{
    constexpr std::string_view kParameter = "?id=";
    // Matches an id that is the first parameter: "details?id=a.b&x=1" gives "a.b". An address
    // without it counts as not installed, so the ad stays.
    const std::size_t parameter = ad.androidUrl.find(kParameter);
    if (parameter == std::string::npos)
        return false;
    const std::string rest = ad.androidUrl.substr(parameter + kParameter.size());
    return NativeCodeLauncher::isInstalled(rest.substr(0, rest.find('&')));
}

bool ZelkAdManager::checkZelkPopupImage() const
{
    DataManager& data = dataManager();
    // The version test is strict: with a stored version of 3, a feed version of 3 gives false and
    // 4 can give true.
    return data.getTutorialEndFlg() && _popup.present && isCached(_popup.imagePath) &&
           data.getPopupImageVersion() < _popup.version;
}

} // namespace tamro
