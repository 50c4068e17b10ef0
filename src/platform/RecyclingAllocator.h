#pragma once
// An allocator for single objects made and dropped every few frames (animation entries through
// std::allocate_shared): a freed block goes on a free list of its type and the next allocation
// takes it back, so a steady game allocates no new ones. The game is single-threaded: each
// thread keeps its own list, and the lists give their blocks back when the thread ends.
//
// The blocks of one `Family` (the type the allocator was first made for, whatever a container
// rebinds it to) are counted, so their owner can stock the free lists ahead (Stock).

#include <cstddef>
#include <new>

namespace rg::platform {

// Single blocks of one family in use and on the free lists, on this thread.
struct RecycledBlocks {
    std::size_t inUse = 0;
    std::size_t free = 0;
};

namespace detail {
// Shared by every type of the family, unlike the free lists.
template <typename Family>
RecycledBlocks& FamilyBlocks() {
    thread_local RecycledBlocks counts;
    return counts;
}
}  // namespace detail

template <typename T, typename Family = T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() noexcept = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U, Family>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1 && !Closed()) {
            ++Counts().inUse;
            FreeList& list = List();
            if (Block* block = list.head) {
                list.head = block->next;
                --Counts().free;
                return static_cast<T*>(static_cast<void*>(block));
            }
        }
        return static_cast<T*>(::operator new(n * kBlockSize));
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1 && !Closed()) {
            --Counts().inUse;
            FreeList& list = List();
            list.head = ::new (static_cast<void*>(p)) Block{list.head};
            ++Counts().free;
            return;
        }
        ::operator delete(p);
    }

    template <typename U>
    bool operator==(const RecyclingAllocator<U, Family>&) const noexcept { return true; }

    static const RecycledBlocks& Blocks() { return Counts(); }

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
    static RecycledBlocks& Counts() { return detail::FamilyBlocks<Family>(); }
};

}  // namespace rg::platform
