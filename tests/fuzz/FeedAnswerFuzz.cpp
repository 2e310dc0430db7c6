// The promotion feed's answer. Whatever it holds, the pictures that it names are asked for only under plain picture
// names inside the writable folder, nothing else is written there, and the ads and the popup can be used.
#include "services/ZelkAdManager.h"
#include "state/DataManager.h"
#include "tests/fuzz/Fuzz.h"

#include <algorithm>

namespace {
using namespace tamro;
using namespace fuzz;
namespace fs = std::filesystem;

// Looks into libFuzzer's buffer, which is valid only during the call that handed it over, so each
// input sets it anew.
std::string_view feed;
std::vector<std::string> requests; // the feed's, then the pictures'

engine::HttpResponse respond(const engine::HttpRequest& request)
{
    requests.push_back(request.url);
    // The first request after the list is cleared is the feed's. Any later one is for a picture
    // and fails, so no picture data arrives that could be stored.
    if (requests.size() == 1)
        return {.succeeded = true, .status = 200, .body = std::string(feed)};
    return {.succeeded = false, .status = 404};
}

struct World : StateWorld {
    World()
    {
        // Called before the folder is listed, so that anything its first use writes counts as
        // having been there.
        dataManager();
        folderBefore = folder.listing();
    }

    FakeHost host;
    FakeHttp http{respond};
    std::string folderBefore;
};

// An empty path stands for a picture that is not kept and passes. Paths are compared as text, so
// a.PNG directly in the folder passes, while ../a.png fails because its parent is written
// differently.
void checkPath(const World& world, const std::string& path)
{
    if (path.empty())
        return;
    const fs::path picture = path;
    std::string extension = picture.extension().string();
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    require(picture.parent_path() == fs::absolute(world.folder.path()) &&
                !picture.filename().string().starts_with('.') &&
                (extension == ".png" || extension == ".jpg" || extension == ".jpeg"),
            "a picture would be kept at {}", path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Lives through the whole run, so whatever an input could leave behind is reset by hand below.
    static World world;
    world.random.reset();
    feed = textOf(data, size);
    requests.clear();

    // Drops the ads of the previous input, which would otherwise upset the count of pictures.
    ZelkAdManager::destroyInstance();
    ZelkAdManager& manager = *ZelkAdManager::getInstance();
    // The fake client answers inside the request, so every picture has been asked for when this
    // returns.
    manager.requestInfo();

    const ZelkPopup popup = manager.getZelkPopupImage();
    checkPath(world, popup.imagePath);
    std::size_t pictures = popup.imagePath.empty() ? 0 : 1;
    for (const ZelkAd& ad : manager.getAllZelkAd()) {
        require(ad.imagePaths.size() == ad.imageUrls.size(), "an ad has {} of its {} pictures", ad.imagePaths.size(),
                ad.imageUrls.size());
        for (const std::string& path : ad.imagePaths) {
            checkPath(world, path);
            pictures += path.empty() ? 0 : 1;
        }
    }
    // The extra one is the feed itself: a popup picture and two ads with one picture each make 3
    // places and 4 requests.
    require(requests.size() == pictures + 1, "{} pictures were asked for, for {} places", requests.size() - 1,
            pictures);
    require(world.folder.listing() == world.folderBefore, "the feed changed the writable folder");

    // The results are not looked at. These calls run so that a crash on odd ads shows up.
    manager.checkZelkAd();
    manager.getNotInstallZelkAds();
    manager.getNotInstallZelkAd();
    manager.checkZelkPopupImage();
    manager.removeInstalled();
    manager.getTweets();
    return 0;
}
