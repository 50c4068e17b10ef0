#pragma once
// An allocator for single objects made and dropped every few frames (animation entries through
// std::allocate_shared): a freed block goes on a free list of its type and the next allocation
// takes it back, so a steady game allocates no new ones. The game is single-threaded: each
// thread keeps its own list, and the lists give their blocks back when the thread ends.

#include <cstddef>
#include <new>

namespace rg::platform {

template <typename T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() noexcept = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1 && !Closed()) {
            FreeList& list = List();
            if (Block* block = list.head) {
                list.head = block->next;
                return static_cast<T*>(static_cast<void*>(block));
            }
        }
        return static_cast<T*>(::operator new(n * kBlockSize));
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1 && !Closed()) {
            FreeList& list = List();
            list.head = ::new (static_cast<void*>(p)) Block{list.head};
            return;
        }
        ::operator delete(p);
    }

    template <typename U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept { return true; }

private:
    struct Block {
        Block* next;
    };
    static constexpr std::size_t kBlockSize = sizeof(T) > sizeof(Block) ? sizeof(T) : sizeof(Block);
    static_assert(alignof(T) <= alignof(std::max_align_t));

    struct FreeList {
        Block* head = nullptr;
        ~FreeList() {
            Closed() = true;  // blocks freed later, by objects that outlive the list, go back at once
            while (Block* block = head) {
                head = block->next;
                ::operator delete(static_cast<void*>(block));
            }
        }
    };
    static bool& Closed() {
        thread_local bool closed = false;
        return closed;
    }
    static FreeList& List() {
        thread_local FreeList list;
        return list;
    }
};

}  // namespace rg::platform
