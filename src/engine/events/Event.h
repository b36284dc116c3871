#pragma once
// Multicast events and value requests, the building blocks of the game's event hubs.
//
//   Event<float> HandleTurn;                 // subscribers in subscription order
//   HandleTurn.Add(this, &Me::OnTurn);       // owner and member function
//   HandleTurn.Add(this, [](float) {...});   // owner and callable
//   HandleTurn.Raise(0.5f);                  // calls each; nothing with none
//
// Raising works on a snapshot, so subscribing or unsubscribing inside a call is safe. Subscribers
// whose owner (any engine Object) has been destroyed are skipped and pruned.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"

namespace fw {

namespace detail {

struct SubscriptionKey {
  const void* owner = nullptr;
  std::array<unsigned char, 16> member{};  // the member function pointer's bytes; zero for callables
  bool hasMember = false;
  bool operator==(const SubscriptionKey& o) const {
    return owner == o.owner && hasMember == o.hasMember && member == o.member;
  }
};

template <class M>
SubscriptionKey MakeKey(const void* owner, M member) {
  static_assert(sizeof(M) <= 16, "member function pointer too large");
  SubscriptionKey k;
  k.owner = owner;
  k.hasMember = true;
  std::memcpy(k.member.data(), &member, sizeof(M));
  return k;
}

// The list is shared with every raise in progress and copied only when it changes during one, so
// a raise costs one reference count, not one per subscriber.
template <class Fn>
class Subscribers {
 public:
  struct Entry {
    SubscriptionKey key;
    std::shared_ptr<bool> alive;  // null: the subscriber has no engine owner and never expires
    Fn fn;
  };

  void Add(SubscriptionKey key, std::shared_ptr<bool> alive, Fn fn) {
    Writable().push_back(Entry{key, std::move(alive), std::move(fn)});
  }
  // Removes the most recent matching subscription, as removing a handler always has.
  bool Remove(const SubscriptionKey& key) {
    if (!mList) return false;
    for (size_t i = mList->size(); i-- > 0;)
      if ((*mList)[i].key == key) {
        List& l = Writable();
        l.erase(l.begin() + static_cast<long>(i));
        return true;
      }
    return false;
  }
  void RemoveOwner(const void* owner) {
    if (!mList) return;
    std::erase_if(Writable(), [owner](const Entry& e) { return e.key.owner == owner; });
  }
  void Clear() { mList.reset(); }
  size_t count() const {
    size_t n = 0;
    if (mList)
      for (const Entry& e : *mList)
        if (!e.alive || *e.alive) ++n;
    return n;
  }
  bool empty() const { return count() == 0; }
  bool Contains(const SubscriptionKey& key) const {
    if (mList)
      for (const Entry& e : *mList)
        if (e.key == key) return true;
    return false;
  }

  template <class Call>
  void ForEach(Call&& call) {
    if (!mList || mList->empty()) return;
    // Snapshot: whatever the calls add or remove goes to a copy, this raise keeps its list.
    bool prune = false;
    {
      const std::shared_ptr<List> snap = mList;
      for (Entry& e : *snap) {
        if (e.alive && !*e.alive) {
          prune = true;
          continue;
        }
        call(e.fn);
      }
    }  // let go of the snapshot first, so pruning edits the list in place when nothing else holds it
    if (prune) std::erase_if(Writable(), [](const Entry& e) { return e.alive && !*e.alive; });
  }

 private:
  using List = std::vector<Entry>;

  List& Writable() {
    if (!mList)
      mList = std::make_shared<List>();
    else if (mList.use_count() > 1)
      mList = std::make_shared<List>(*mList);
    return *mList;
  }

  std::shared_ptr<List> mList;
};

inline std::shared_ptr<bool> AliveOf(const void*) { return nullptr; }
inline std::shared_ptr<bool> AliveOf(const Object* o) { return o ? o->LifeToken() : nullptr; }

}  // namespace detail

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  template <class Owner, class R, class... P>
  void Add(Owner* owner, R (Owner::*member)(P...)) {
    mSubs.Add(detail::MakeKey(owner, member), detail::AliveOf(owner),
              [owner, member](Args... a) { (owner->*member)(a...); });
  }
  template <class Owner, class Callable,
            std::enable_if_t<!std::is_member_function_pointer_v<std::decay_t<Callable>>, int> = 0>
  void Add(Owner* owner, Callable&& fn) {
    detail::SubscriptionKey k;
    k.owner = owner;
    mSubs.Add(k, detail::AliveOf(owner), Fn(std::forward<Callable>(fn)));
  }
  // A subscriber with no owner: lives until removed with RemoveAll(nullptr) or Clear().
  void Add(Fn fn) { mSubs.Add(detail::SubscriptionKey{}, nullptr, std::move(fn)); }

  template <class Owner, class R, class... P>
  bool Remove(Owner* owner, R (Owner::*member)(P...)) {
    return mSubs.Remove(detail::MakeKey(owner, member));
  }
  template <class Owner, class R, class... P>
  bool Contains(Owner* owner, R (Owner::*member)(P...)) const {
    return mSubs.Contains(detail::MakeKey(owner, member));
  }
  void RemoveAll(const void* owner) { mSubs.RemoveOwner(owner); }
  void Clear() { mSubs.Clear(); }
  size_t count() const { return mSubs.count(); }
  bool empty() const { return mSubs.empty(); }

  void Raise(Args... args) {
    mSubs.ForEach([&](Fn& fn) { fn(args...); });
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  detail::Subscribers<Fn> mSubs;
};

// A value request: each subscriber may overwrite the caller's value; with none it stays as set.
template <class T>
class Request {
 public:
  using Fn = std::function<void(T&)>;

  template <class Owner, class R>
  void Add(Owner* owner, R (Owner::*member)(T&)) {
    mSubs.Add(detail::MakeKey(owner, member), detail::AliveOf(owner), [owner, member](T& v) { (owner->*member)(v); });
  }
  template <class Owner, class Callable,
            std::enable_if_t<!std::is_member_function_pointer_v<std::decay_t<Callable>>, int> = 0>
  void Add(Owner* owner, Callable&& fn) {
    detail::SubscriptionKey k;
    k.owner = owner;
    mSubs.Add(k, detail::AliveOf(owner), Fn(std::forward<Callable>(fn)));
  }
  void Add(Fn fn) { mSubs.Add(detail::SubscriptionKey{}, nullptr, std::move(fn)); }

  template <class Owner, class R>
  bool Remove(Owner* owner, R (Owner::*member)(T&)) {
    return mSubs.Remove(detail::MakeKey(owner, member));
  }
  void RemoveAll(const void* owner) { mSubs.RemoveOwner(owner); }
  void Clear() { mSubs.Clear(); }
  size_t count() const { return mSubs.count(); }
  bool empty() const { return mSubs.empty(); }

  void Ask(T& value) {
    mSubs.ForEach([&](Fn& fn) { fn(value); });
  }
  void operator()(T& value) { Ask(value); }

 private:
  detail::Subscribers<Fn> mSubs;
};

}  // namespace fw
