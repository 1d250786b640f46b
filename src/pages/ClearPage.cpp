// The clear animation: a diamond-shaped wave from the page's centre turns every pixel that is
// not outline back to blank, redrawn in batches paced by the clock. The same wave brings a wiped
// picture back, so that a clear pressed by mistake is undone by pressing it again.
#include <algorithm>
#include <cstring>

#include "pages/LoadPages.h"
#include "pages/PointQueue.h"
#include "pages/ProgressPacer.h"

namespace {
constexpr uint8_t kOutline = 0;
constexpr uint8_t kBlank = 225;
constexpr uint8_t kNotReached = 1;
constexpr uint8_t kReached = 225;
// A batch ends once the point just processed lies this much further towards the lower right,
// by the sum of its coordinates, than the one that ended the batch before.
constexpr int kBatchStep = 6;
constexpr int kClearSound = 37;
constexpr int kContinuingClearSound = 36;
}  // namespace

void LoadPages::ClearPage(platform::Window* window) {
    const int width = Width();
    const int height = Height();
    if (!m_lpDib || width <= 0 || height <= 0) return;

    // Only a picture with some color in it is worth bringing back.
    const size_t pixels = static_cast<size_t>(width) * height;
    const uint8_t* const page = m_lpDib.get();
    if (WipedPicture* kept = WipedPictureOfThisPage()) {
        *kept = {};
        if (std::any_of(page, page + pixels, [](uint8_t v) { return v != kOutline && v != kBlank; })) {
            *kept = {width, height, std::make_unique_for_overwrite<uint8_t[]>(pixels)};
            std::memcpy(kept->pixels.get(), page, pixels);
        }
    }
    SpreadWave(window, nullptr);
}

bool LoadPages::HasWipedPicture() const {
    const WipedPicture* kept = WipedPictureOfThisPage();
    if (kept == nullptr || !kept->pixels || !m_lpDib || kept->width != Width() || kept->height != Height())
        return false;
    // The page must still be the one that was wiped: its outlines exactly where they were.
    const size_t pixels = static_cast<size_t>(Width()) * Height();
    const uint8_t* const page = m_lpDib.get();
    const uint8_t* const picture = kept->pixels.get();
    for (size_t i = 0; i < pixels; ++i) {
        if ((page[i] == kOutline) != (picture[i] == kOutline)) return false;
    }
    return true;
}

void LoadPages::BringBackWipedPicture(platform::Window* window) {
    if (!HasWipedPicture()) return;
    const Bytes picture = std::move(WipedPictureOfThisPage()->pixels);
    ForgetWipedPicture();
    SpreadWave(window, picture.get());
}

void LoadPages::ForgetWipedPicture() {
    if (WipedPicture* kept = WipedPictureOfThisPage()) *kept = {};
}

LoadPages::WipedPicture* LoadPages::WipedPictureOfThisPage() {
    const int position = GetPageCounter().GetPageNumber();
    return position >= 0 && position < kPagePositions ? &m_wipedPictures[position] : nullptr;
}

const LoadPages::WipedPicture* LoadPages::WipedPictureOfThisPage() const {
    return const_cast<LoadPages*>(this)->WipedPictureOfThisPage();
}

void LoadPages::SpreadWave(platform::Window* window, const uint8_t* picture) {
    const int width = Width();
    const int height = Height();
    const size_t pixels = static_cast<size_t>(width) * height;
    m_lpDibWork.reset();
    m_lpDibWork =
        std::make_unique_for_overwrite<uint8_t[]>(std::max<size_t>(m_bmp.bmiHeader.biSizeImage, pixels));
    uint8_t* const map = m_lpDibWork.get();
    std::memset(map, kNotReached, pixels);
    uint8_t* const bits = m_lpDib.get();

    ProgressPacer::PlayOnce(kClearSound);
    ProgressPacer pacer(*this, window, kContinuingClearSound);

    // The centre of the page: (422, 270) on the book's 844 x 540 pages.
    int px = width / 2;
    int py = height / 2;
    int rx = px;
    int ry = py;
    PointQueue queue(px, py);
    auto reach = [&](int nx, int ny) {
        const size_t index = static_cast<size_t>(height - 1 - ny) * width + nx;
        if (map[index] == kReached) return;
        queue.Push(nx, ny);
        map[index] = kReached;
        if (bits[index] != kOutline) bits[index] = picture != nullptr ? picture[index] : kBlank;
    };
    int points = 0;
    while (!queue.Empty()) {
        points = 0;
        while (!queue.Empty() && px + py < rx + ry + kBatchStep) {
            const PointNode point = queue.Front();
            px = point.x;
            py = point.y;
            if (py > 0) reach(px, py - 1);
            if (py < height - 1) reach(px, py + 1);
            if (px > 0) reach(px - 1, py);
            if (px < width - 1) reach(px + 1, py);
            queue.Pop();
            ++points;
        }
        rx = px;
        ry = py;
        pacer.Redraw(points, px, py);
        ProgressPacer::ServeOneMessage();
    }
    pacer.Finish(0, px, py);
}
