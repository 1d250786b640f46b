/*
 * Maps each exact path string to one whole file image, which a retry pass writes out and drops on
 * success.
 */
#include "pages/UnsavedPages.h"

#include "common/Log.h"
#include "pages/PageFileIo.h"

void UnsavedPages::Keep(const std::string& path, std::vector<uint8_t> file) {
    m_pages[path] = std::move(file);
}

void UnsavedPages::Forget(const std::string& path) { m_pages.erase(path); }

// The pointer dangles once Forget or a successful retry erases the entry.
const std::vector<uint8_t>* UnsavedPages::Find(const std::string& path) const {
    auto kept = m_pages.find(path);
    return kept == m_pages.end() ? nullptr : &kept->second;
}

void UnsavedPages::RetrySaves(const std::string& except) {
    for (auto kept = m_pages.begin(); kept != m_pages.end();) {
        if (kept->first != except && ReplaceFile(kept->first.c_str(), {kept->second})) {
            WriteLog("LoadPages::SaveBMP %s : saved at last", kept->first.c_str());
            // Erasing destroys the key, so the path is logged first; the loop goes on from the
            // returned next entry.
            kept = m_pages.erase(kept);
        } else {
            ++kept;
        }
    }
}
