#pragma once

#include "Prelude.h"
#include "state/Singleton.h"

#include <string>
#include <vector>

namespace tamro {

// Where a promoted app is to be found.
struct ZelkLinks {
    std::string urlScheme;
    std::string iosUrl;
    std::string androidUrl;
};

// A picture whose address does not end in a plain picture file name has an empty path, and is never ready.
struct ZelkAd : ZelkLinks {
    std::vector<std::string> imageUrls;
    std::vector<std::string> imagePaths;
};

struct ZelkPopup : ZelkLinks {
    std::string imageUrl;
    std::string imagePath;
    std::string ignoreVersion;
    int version = 0;
    bool present = false;
};

// The client of the promotion feed: other apps, one full-screen picture, and short news.
class ZelkAdManager : public Singleton<ZelkAdManager> {
public:
    // Empties the news and the ads, which the answer fills again.
    void requestInfo();
    // Downloads into the writable folder the pictures that are not there yet.
    void cachingZelkAdImg();
    static std::string getFileName(const std::string& url);

    // Shuffles the ads, and says whether the first one's pictures are ready.
    bool checkZelkAd();
    std::vector<ZelkAd> getAllZelkAd() const { return _ads; }
    // In random order.
    std::vector<ZelkAd> getNotInstallZelkAds() const;
    // An empty ad if there is none.
    ZelkAd getNotInstallZelkAd() const;
    void removeInstalled();
    // The app is named by the "id" in its Android store address.
    static bool isInstalled(const ZelkAd& ad);

    ZelkPopup getZelkPopupImage() const { return _popup; }
    // Whether the picture is ready and newer than the last one shown.
    bool checkZelkPopupImage() const;

    std::vector<std::string> getTweets() const { return _tweets; }

private:
    void readFeed(std::string_view body);

    std::vector<ZelkAd> _ads;
    ZelkPopup _popup;
    std::vector<std::string> _tweets;
};

} // namespace tamro
