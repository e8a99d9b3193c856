// The one place that knows every act class.
#include "performers/act.h"
#include "performers/cannon.h"
#include "performers/firebreather.h"
#include "performers/juggling.h"
#include "performers/strongflea.h"
#include "performers/tightrope.h"
#include "performers/trapeze.h"
#include "performers/unicycle.h"

namespace qm {

std::unique_ptr<Act> make_act(std::string_view name, double x, double y, double w, Rng& rng) {
    if (name == "tightrope") return std::make_unique<TightropeAct>(x, y, w);
    if (name == "trapeze") return std::make_unique<TrapezeAct>(x, y, w);
    if (name == "cannon") return std::make_unique<CannonAct>(x, y, w);
    if (name == "strongflea") return std::make_unique<StrongFleaAct>(x, y, w);
    if (name == "unicycle") return std::make_unique<UnicycleAct>(x, y, w);
    if (name == "juggling") return std::make_unique<JugglingAct>(x, y, w, rng);
    if (name == "firebreather") return std::make_unique<FireBreatherAct>(x, y, w);
    return nullptr;
}

}  // namespace qm
