// Pages whose save failed, kept as the bytes of their file until a save of them succeeds, so
// that turning away from a page that could not be written loses none of its coloring while the
// program runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UnsavedPages {
  public:
    // Keeps `file` as what `path` should hold, in place of anything kept for it before.
    void Keep(const std::string& path, std::vector<uint8_t> file);
    void Forget(const std::string& path);
    // What is kept for `path`; null when its file holds the page.
    const std::vector<uint8_t>* Find(const std::string& path) const;
    // Tries again to write every kept page but the one of `except`; those written are forgotten.
    void RetrySaves(const std::string& except);
    size_t Count() const { return m_pages.size(); }

  private:
    std::map<std::string, std::vector<uint8_t>> m_pages;
};
