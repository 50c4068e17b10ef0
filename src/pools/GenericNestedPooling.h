#pragma once
// The nested pool: templates by index and one active-flag pool per index, made the first time
// the index is used (a copy of `poolingTemplate`, a child of this pool's object named after its
// template with "_Pooling") and kept from then on. Concrete nested pools show an object of
// template `index` through the inner pool of that index.
//
// An index outside the template array shows nothing and logs one error line naming the pool and
// the index. An empty slot inside it makes an inner pool with no template, which then fails to
// hand out objects; the pools that may meet empty slots test ExistMiniTemplate first and show
// nothing, silently.

#include "pools/GenericObjectActivePooling.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace rg {

template <typename T>
class GenericNestedPooling : public ReservingPool {
public:
    using Pooling = GenericObjectActivePooling<T>;

    // Designer data: templates by index; a slot may be empty.
    std::vector<platform::Prefab<T>> miniTemplates;
    // Designer data: the template of the inner pools, a concrete active-flag pool.
    platform::Prefab<Pooling> poolingTemplate;
    // The inner pool of each index used so far, in the order they were first used.
    std::vector<std::pair<int, platform::Ref<Pooling>>> poolingDicts;
    // Designer data: objects each slot's inner pool holds once the level has set up; a slot
    // beyond the list, or 0, makes nothing ahead.
    std::vector<int> miniReserveCounts;

    // A template of inner pools of class `Inner`: an empty object carrying that pool.
    template <typename Inner>
    static platform::Prefab<Pooling> PoolingTemplateOf(std::string name) {
        static_assert(std::is_base_of_v<Pooling, Inner>, "inner pools are active-flag pools of T");
        return platform::Prefab<Pooling>(
            name, [name](platform::Scene& scene, platform::Transform* parent) -> Pooling& {
                return scene.CreateObject(name, parent).template AddComponent<Inner>();
            });
    }

    // Makes the inner pool of `index` unless it exists. One made ahead joins the used ones now,
    // and moves behind them, where a pool made now would be.
    void CheckAndAddPooling(int index) {
        if (HoldsPooling(index)) return;
        for (std::size_t i = 0; i < ahead_.size(); ++i) {
            if (ahead_[i].first != index) continue;
            Pooling* pooling = ahead_[i].second.Get();
            ahead_.erase(ahead_.begin() + static_cast<std::ptrdiff_t>(i));
            if (!pooling) break;
            pooling->transform().SetAsLastSibling();
            poolingDicts.emplace_back(index, platform::Ref<Pooling>(*pooling));
            return;
        }
        if (Pooling* pooling = MakePooling(index)) poolingDicts.emplace_back(index, platform::Ref<Pooling>(*pooling));
    }

    // Makes, for every slot with a count, the inner pool and its objects ahead. Inner pools not
    // used yet stay out of `poolingDicts` until their first use, so its order is that of use.
    void ReserveAhead() override {
        poolingDicts.reserve(miniTemplates.size());
        ahead_.reserve(miniTemplates.size());
        for (std::size_t i = 0; i < miniReserveCounts.size() && i < miniTemplates.size(); ++i) {
            ReserveFor(static_cast<int>(i), miniReserveCounts[i]);
        }
    }

    // Grows the inner pool of slot `index` (made ahead when there is none) to `count` objects;
    // nothing for an empty slot.
    void ReserveFor(int index, int count) {
        if (count <= 0 || !ExistMiniTemplate(index)) return;
        Pooling* pooling = PoolingOf(index);
        if (!pooling) {
            for (const auto& [key, ahead] : ahead_) {
                if (key == index) pooling = ahead.Get();
            }
        }
        if (!pooling && (pooling = MakePooling(index))) ahead_.emplace_back(index, platform::Ref<Pooling>(*pooling));
        if (!pooling) return;
        pooling->reserveCount = std::max(pooling->reserveCount, count);
        pooling->ReserveAhead();
    }

    // True when slot `index` holds a template (false outside the array).
    bool ExistMiniTemplate(int index) const {
        return InRange(index) && static_cast<bool>(miniTemplates[static_cast<std::size_t>(index)]);
    }

    // The inner pool of `index`, or null when none was made.
    Pooling* PoolingOf(int index) const {
        for (const auto& [key, pooling] : poolingDicts) {
            if (key == index) return pooling.Get();
        }
        return nullptr;
    }

    // An object of template `index` that has been built (in use, free or made ahead), or null.
    T* BuiltCopy(int index) const {
        auto firstOf = [](const Pooling* pooling) -> T* {
            if (!pooling) return nullptr;
            for (const auto& ref : pooling->pools) {
                if (T* obj = ref.Get()) return obj;
            }
            return nullptr;
        };
        if (T* obj = firstOf(PoolingOf(index))) return obj;
        for (const auto& [key, ahead] : ahead_) {
            if (key != index) continue;
            if (T* obj = firstOf(ahead.Get())) return obj;
        }
        return nullptr;
    }

    void ReturnToPool(T& obj) { obj.gameObject().SetActive(false); }

    // Switches off every object of every inner pool, inner pools in creation order; they stay.
    void ReturnAllToPool() {
        for (std::size_t i = 0; i < poolingDicts.size(); ++i) {
            if (Pooling* pooling = poolingDicts[i].second.Get()) pooling->ReturnAllToPool();
        }
    }

protected:
    // The inner pool to show template `index` with, made on first use. Null after one error line
    // when `index` lies outside the templates; null silently when `needTemplate` and the slot is
    // empty.
    Pooling* PoolingForShow(int index, bool needTemplate) {
        if (!InRange(index)) {
            LogOutOfRange(index);
            return nullptr;
        }
        if (needTemplate && !ExistMiniTemplate(index)) return nullptr;
        CheckAndAddPooling(index);
        return PoolingOf(index);
    }

private:
    // A new inner pool for template `index`, named after it; null after an error line.
    Pooling* MakePooling(int index) {
        if (!InRange(index)) {
            LogOutOfRange(index);
            return nullptr;
        }
        if (!poolingTemplate) {
            platform::Log::Errorf("{}: no inner pool template is set; template {} cannot be pooled",
                                  gameObject().Name(), index);
            return nullptr;
        }
        Pooling& pooling = poolingTemplate.Instantiate(scene(), &transform());
        pooling.templateObj = miniTemplates[static_cast<std::size_t>(index)];
        pooling.gameObject().SetName(miniTemplates[static_cast<std::size_t>(index)].Name() + "_Pooling");
        return &pooling;
    }

    bool HoldsPooling(int index) const {
        for (const auto& entry : poolingDicts) {
            if (entry.first == index) return true;
        }
        return false;
    }
    bool InRange(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < miniTemplates.size();
    }
    // Inner pools made ahead and not used yet.
    std::vector<std::pair<int, platform::Ref<Pooling>>> ahead_;

    void LogOutOfRange(int index) const {
        platform::Log::Errorf("{}: template index {} is outside its {} templates; nothing shown",
                              gameObject().Name(), index, miniTemplates.size());
    }
};

}  // namespace rg
