// Bitmap resources (PNG files built into the binary) decoded by the Windows Imaging Component, and
// PNG screenshots written by its encoder.
#include "platform/win32/Pictures.h"

#include <string>

#include "platform/Drawing.h"
#include "platform/Resources.h"
#include "platform/win32/Backend.h"

namespace platform {

namespace {

// A COM interface pointer released when it goes.
template <typename T>
class Com {
  public:
    // Copying is deleted because two holders of one pointer would each call Release on it, one
    // time too many.
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p_ != nullptr) p_->Release();
    }
    // Hands a creating call the bare slot to fill. Whatever the slot already holds is overwritten
    // without a Release, so pass it only while the pointer is still empty.
    T** out() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

// The factory of the calling thread; COM starts once per thread and stays for the process.
IWICImagingFactory* factory() {
    thread_local Com<IWICImagingFactory> made;
    thread_local bool tried = false;
    // The flag is set before the attempt, so a thread on which creation failed gets null from then
    // on instead of starting COM again at each picture.
    if (!tried) {
        tried = true;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(made.out()));
    }
    return made.get();
}

}  // namespace

namespace win32 {

Picture decode_png_resource(std::string_view type, std::string_view name) {
    auto data = find_resource(type, name);
    IWICImagingFactory* wic = factory();
    if (data.empty() || wic == nullptr) return {};
    Com<IStream> stream;
    *stream.out() = SHCreateMemStream(reinterpret_cast<const BYTE*>(data.data()), UINT(data.size()));
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICBitmapSource> converted;
    // The order matters: each call works on the pointer the one before it filled, and || stops at
    // the first failure, so none runs on an empty one. The last step converts whatever pixel
    // format the PNG has to 32-bit BGRA, which read as a little-endian uint32_t is 0xAARRGGBB.
    if (!stream ||
        FAILED(wic->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                            decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) ||
        FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), converted.out()))) {
        return {};
    }
    UINT width = 0, height = 0;
    converted->GetSize(&width, &height);
    // Widening to size_t before multiplying keeps the pixel count from wrapping at 32 bits.
    Picture picture{int(width), int(height), std::vector<uint32_t>(size_t(width) * height)};
    if (FAILED(converted->CopyPixels(nullptr, width * 4, UINT(picture.pixels.size() * 4),
                                     reinterpret_cast<BYTE*>(picture.pixels.data())))) {
        return {};
    }
    return picture;
}

}  // namespace win32

std::unique_ptr<Surface> load_bitmap(std::string_view name) {
    win32::Picture picture = win32::decode_png_resource("BITMAP", name);
    if (picture.pixels.empty()) return nullptr;
    auto surface = std::make_unique<Surface>(picture.width, picture.height);
    // Alpha is cut off, not blended: 0x80FF0000 becomes 0x00FF0000, so a half transparent red
    // turns into full red.
    for (size_t i = 0; i < picture.pixels.size(); ++i) surface->data()[i] = picture.pixels[i] & 0x00FFFFFFu;
    return surface;
}

// Numbered bitmaps are found under their decimal digits: 12 looks up the name "12".
std::unique_ptr<Surface> load_bitmap(int id) { return load_bitmap(std::to_string(id)); }

bool save_png(const Surface& surface, const char* path) {
    IWICImagingFactory* wic = factory();
    if (surface.width() == 0 || surface.height() == 0 || path == nullptr || wic == nullptr) return false;
    std::wstring file = win32::widen(path);
    Com<IWICStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    // Rows follow each other without padding, four bytes a pixel: a surface 100 pixels wide has a
    // stride of 400.
    const UINT stride = UINT(surface.width()) * 4;
    // As in decoding, && stops at the first failure. The frame is committed before the encoder,
    // since the encoder's commit finishes the file and takes no frame after it. A failure past the
    // opening of the stream can leave an incomplete file at the path.
    return SUCCEEDED(wic->CreateStream(stream.out())) &&
           SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(wic->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) &&
           SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.out(), nullptr)) &&
           SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->SetSize(UINT(surface.width()), UINT(surface.height()))) &&
           SUCCEEDED(frame->SetPixelFormat(&format)) &&
           SUCCEEDED(frame->WritePixels(UINT(surface.height()), stride, stride * UINT(surface.height()),
                                        reinterpret_cast<BYTE*>(const_cast<uint32_t*>(surface.data())))) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace platform
