#pragma once

#include <memory>
#include <string>

namespace pa {

// Something loaded from the asset folder by its path: a template, a sound, a texture, a sprite.
class Asset {
public:
    virtual ~Asset() = default;
    // Does now what the asset left for its first use (a picture's pixels are decoded when
    // first drawn), so that a check of the content finds a damaged file. Throws what that
    // use would have met.
    virtual void Complete() const {}
    // The path relative to the asset root, as content names it ("audio/hit.wav").
    std::string path;
};

// A field that names an asset by path. Copies share the loaded asset.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::shared_ptr<const T> asset) : asset_(std::move(asset)) {}

    const T* get() const { return asset_.get(); }
    const T* operator->() const { return asset_.get(); }
    const T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<const T>& shared() const { return asset_; }
    std::string path() const { return asset_ ? asset_->path : std::string(); }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset_ == b.asset_; }

private:
    std::shared_ptr<const T> asset_;
};

}  // namespace pa
