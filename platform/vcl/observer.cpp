/*
 * Keeps one list of observers for the whole program and passes component and form events to them
 * in the order they were added. The notify functions wrap each event in a call that Tell makes on
 * the observers in turn.
 */
#include "platform/vcl/observer.h"

#include <algorithm>
#include <vector>

namespace vcl {
namespace {

std::vector<ComponentObserver*>& Observers() {
  static std::vector<ComponentObserver*> observers;
  return observers;
}

// Each observer that is still registered when its turn comes is told.
template <class Call>
void Tell(Call call) {
  // Observers may be added or removed during a call, so the loop runs over a copy. A removed one
  // is only compared by address, never called, and a new one waits for the next event.
  const std::vector<ComponentObserver*> snapshot = Observers();
  for (ComponentObserver* observer : snapshot) {
    const auto& current = Observers();
    if (std::find(current.begin(), current.end(), observer) != current.end()) call(*observer);
  }
}

}  // namespace

void AddObserver(ComponentObserver& observer) { Observers().push_back(&observer); }

void RemoveObserver(ComponentObserver& observer) { std::erase(Observers(), &observer); }

namespace notify {
void Created(TComponent& c) { Tell([&](ComponentObserver& o) { o.ComponentCreated(c); }); }
void Destroying(TComponent& c) { Tell([&](ComponentObserver& o) { o.ComponentDestroying(c); }); }
void PropertyChanged(TComponent& c, std::string_view property) {
  if (Observers().empty()) return;
  Tell([&](ComponentObserver& o) { o.PropertyChanged(c, property); });
}
void FormShown(TForm& f) { Tell([&](ComponentObserver& o) { o.FormShown(f); }); }
void FormHidden(TForm& f) { Tell([&](ComponentObserver& o) { o.FormHidden(f); }); }
void ModalEntered(TForm& f) { Tell([&](ComponentObserver& o) { o.ModalEntered(f); }); }
void ModalLeft(TForm& f) { Tell([&](ComponentObserver& o) { o.ModalLeft(f); }); }
}  // namespace notify

}  // namespace vcl
