#pragma once
#include <memory>

namespace vb {

// Lifetime token held by every node and behaviour. A Ref keeps a weak view of it, so a callback
// that captured a Ref can ask whether its object still exists before touching it.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    void end() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }
    std::weak_ptr<const void> watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

// A non-owning reference that reads null once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), alive_(object ? object->lifetime().watch() : std::weak_ptr<const void>{}) {}

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity compares the address held, so a list can still find (and drop) a dead entry.
    bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }
    bool operator==(const T* other) const { return ptr_ == other; }
    const T* address() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace vb
