#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Behaviour.h"
#include "engine/CellGrid.h"
#include "engine/Collider.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/InstanceList.h"
#include "engine/Object.h"
#include "engine/SystemHook.h"
#include "engine/Transform.h"

namespace engine {
namespace {

std::vector<Collider*>& Registry() {
    return InstanceList<Collider>::All();
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}
uint32_t First(uint64_t key) {
    return static_cast<uint32_t>(key >> 32);
}
uint32_t Second(uint64_t key) {
    return static_cast<uint32_t>(key & 0xFFFFFFFFu);
}

enum class Report { Enter, Stay, Exit };

// What the step reads of a collider itself: its offset, its size (a ball's radius in x) and
// its shape.
struct ColliderInputs {
    Vector3 offset;
    Vector3 size;
    bool sphere = false;
};

// Written field by field, in place: a record put together on the stack and copied whole
// waits for its parts to be stored.
void ReadInputs(const Collider& c, ColliderInputs& in) {
    in.offset = c.center();
    in.sphere = c.IsSphere();
    if (in.sphere)
        in.size.x = static_cast<const SphereCollider&>(c).radius();
    else
        in.size = static_cast<const BoxCollider&>(c).size();
}

// A live collider as the step keeps it between steps: all it reads of the collider and its
// object, but the place and scale, which may change at any time and are read at every step.
struct Gathered {
    const Transform* place;  // the object's
    ColliderInputs inputs;
    uint32_t serial;
};

// A live collider's volume, worked out once per step. What a test of two balls reads comes
// first, together.
struct Shape {
    Vector3 centre;
    float radius = 0;
    bool sphere = false;
    Bounds bounds;
};

inline bool BallMeetsBox(const Shape& ball, const Bounds& box) {
    const Vector3 c = ball.centre;
    const Vector3 nearest{std::clamp(c.x, box.min.x, box.max.x), std::clamp(c.y, box.min.y, box.max.y),
                          std::clamp(c.z, box.min.z, box.max.z)};
    return (c - nearest).SqrMagnitude() < ball.radius * ball.radius;
}

inline bool BallsMeet(Vector3 a, float radiusA, Vector3 b, float radiusB) {
    const float r = radiusA + radiusB;
    return (a - b).SqrMagnitude() < r * r;
}

// Small enough to be inlined into the pair search, where most pairs are two balls.
inline bool ShapesOverlap(const Shape& a, const Shape& b) {
    if (a.sphere && b.sphere) return BallsMeet(a.centre, a.radius, b.centre, b.radius);
    if (!a.sphere && !b.sphere) return a.bounds.Intersects(b.bounds);
    return a.sphere ? BallMeetsBox(a, b.bounds) : BallMeetsBox(b, a.bounds);
}

// Out of line: the pair search stays small enough to be inlined where it is used, and there
// two small volumes are nearly always two balls.
[[gnu::noinline]] bool SmallVolumesOverlap(const Shape& a, const Shape& b) {
    return ShapesOverlap(a, b);
}

// The volume of a collider whose object stands at `position` with world scale `scale`: a
// ball's centre as WorldCenter gives it, and what WorldRadius and WorldBounds read. Written in
// place: the step measures every live collider, and a returned Shape is copied through the stack.
// The bounds are also returned, for the caller to test as they are in registers: a read of the
// ones just stored would wait for the stores, and parts of two of them in one.
[[gnu::always_inline]] inline Bounds Measure(const ColliderInputs& in, Vector3 position, Vector3 scale,
                                             Shape& s) {
    s.sphere = in.sphere;
    Vector3 centre = position + Vector3::Scale(in.offset, scale);
    Bounds bounds;
    if (in.sphere) {
        // The largest of the three as std::max({x, y, z}) picks it, without the list on the stack.
        const float radius =
            in.size.x * std::max(std::max(std::fabs(scale.x), std::fabs(scale.y)), std::fabs(scale.z));
        const Vector3 r{radius, radius, radius};
        bounds = {centre - r, centre + r};
        s.radius = radius;
    } else {
        const Vector3 size = Vector3::Scale(in.size, scale);
        const Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
        bounds = {centre - half, centre + half};
        centre = bounds.center();
        s.radius = 0;
    }
    s.centre = centre;
    s.bounds = bounds;
    return bounds;
}

Shape ShapeOf(const Collider& c) {
    ColliderInputs in;
    ReadInputs(c, in);
    Shape s;
    Vector3 position, scale;
    c.transform()->GetPositionAndScale(position, scale);
    Measure(in, position, scale, s);
    return s;
}

// A collider of the step being reported, by its serial. Held by a Ref: a report may destroy
// any collider at once (DestroyImmediate), and the lookup must not read a freed one.
struct Reported {
    uint32_t serial;
    Ref<Collider> collider;
};

struct PhysicsState {
    SystemHook hook;
    uint32_t nextSerial = 1;
    std::vector<uint64_t> previous;  // sorted pairs of the last step
    // The live colliders, in the order of creation as the registry keeps them, each with what
    // the step reads of it; gathered again when Physics::CollidersChanged has been called.
    static constexpr uint64_t NeverGathered = ~uint64_t{0};
    uint64_t gatheredAt = NeverGathered;  // the version of the colliders the lists were made at
    std::vector<Collider*> live;
    std::vector<Gathered> gathered;
    bool anyStay = false;  // one of them asks for stay reports
    // Scratch of one step, kept to save allocations; by the same index as the lists above.
    std::vector<Shape> shapes;
    std::vector<int> large;
    std::vector<int> small;  // the small volumes, in the same order
    // The last filing of the small volumes, by the index of the lists above, kept while none
    // turns small or large and few leave their keep boxes. Nobody needs to tell it of a change:
    // each step checks every volume against both (MeasureAll), and Gather, which every change
    // to the colliders leads to, starts it afresh.
    struct Filing {
        // The box the volume's bounds may move and change in without a new filing: empty (and
        // the volume always loose) for one that was not filed.
        Bounds keep = {Vector3{1, 1, 1} * std::numeric_limits<float>::infinity(),
                       Vector3{1, 1, 1} * -std::numeric_limits<float>::infinity()};
        bool small = false;  // small at the filing
    };
    std::vector<Filing> filing;
    struct Candidate {
        int a, b;
    };
    std::vector<Candidate> candidates;  // pairs of filed small volumes whose fat boxes meet
    size_t unfiled = 0;                 // small volumes the filing left out
    std::vector<int> loose;             // small volumes out of their keep boxes
    // Scratch of a filing.
    std::vector<int> filed;
    std::vector<Bounds> fat;
    std::vector<int64_t> cellX, cellY;
    CellGrid grid;
    std::vector<uint64_t> nearPairs, farPairs;  // of two small volumes; with a large one
    std::vector<uint64_t> current;
    std::vector<uint64_t> entered, stayed, parted;  // the reports of a step where contacts change
    std::vector<Reported> reported;                 // and the colliders they go to
};

PhysicsState& State() {
    // Never destroyed: colliders torn down late at exit still find it.
    static auto* state = new PhysicsState();
    return *state;
}

void DropPairsOf(uint32_t serial) {
    std::erase_if(State().previous, [serial](uint64_t k) { return First(k) == serial || Second(k) == serial; });
}

// The enabled behaviours of the collider's object, as they are when it is told.
void Tell(Collider* self, Collider* other, Report report) {
    GameObject* go = self->gameObject();
    // A handler may add or remove components: the list is taken first, and each is held by a Ref.
    // One list's capacity serves every report; a handler that runs a step of its own (a test's)
    // finds it taken and tells from a list of its own, so the list walked here stays whole.
    static std::vector<Ref<Behaviour>> spare;
    std::vector<Ref<Behaviour>> receivers = std::move(spare);
    receivers.clear();
    for (auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
    for (const Ref<Behaviour>& ref : receivers) {
        Behaviour* b = ref.get();
        if (!b || b->IsDestroyPending() || !b->isActiveAndEnabled()) continue;
        switch (report) {
            case Report::Enter:
                b->OnTriggerEnter(other);
                break;
            case Report::Stay:
                b->OnTriggerStay(other);
                break;
            case Report::Exit:
                b->OnTriggerExit(other);
                break;
        }
    }
    spare = std::move(receivers);
}

Collider* ReportedBySerial(const std::vector<Reported>& live, uint32_t serial) {
    auto it = std::lower_bound(live.begin(), live.end(), serial,
                               [](const Reported& r, uint32_t s) { return r.serial < s; });
    return it != live.end() && it->serial == serial ? it->collider.get() : nullptr;
}

void Dispatch(const std::vector<Reported>& live, uint64_t key, Report report) {
    Ref<Collider> a = ReportedBySerial(live, First(key));
    Ref<Collider> b = ReportedBySerial(live, Second(key));
    // Each side is told only while both are still there: an earlier report may have ended either.
    if (!a || !b || !a->IsLive() || !b->IsLive()) return;
    if (report == Report::Stay && !a->reportStay() && !b->reportStay()) return;
    Tell(a.get(), b.get(), report);
    if (!a || !b || !a->IsLive() || !b->IsLive()) return;
    Tell(b.get(), a.get(), report);
}

// The live colliders and what the step reads of each, in the order of creation.
void Gather(PhysicsState& s) {
    s.live.clear();
    s.gathered.clear();
    s.anyStay = false;
    for (Collider* c : Registry()) {
        if (!c->IsLive()) continue;
        s.live.push_back(c);
        Gathered& g = s.gathered.emplace_back();
        g.place = c->gameObject()->transform();
        ReadInputs(*c, g.inputs);
        g.serial = c->serial();
        s.anyStay = s.anyStay || c->reportStay();
    }
    // Nothing filed yet: the next step files every small volume.
    s.filing.assign(s.gathered.size(), PhysicsState::Filing{});
    s.candidates.clear();
    s.unfiled = 0;
}

// Without a branch per side: all six are read at once, and the answer is nearly always yes.
bool Inside(const Bounds& b, const Bounds& box) {
    return (b.min.x >= box.min.x) & (b.min.y >= box.min.y) & (b.min.z >= box.min.z) & (b.max.x <= box.max.x) &
           (b.max.y <= box.max.y) & (b.max.z <= box.max.z);
}

Bounds Grown(const Bounds& b, float margin) {
    const Vector3 m{margin, margin, margin};
    return {b.min - m, b.max + m};
}

// The filing, in fractions of the cell side. A small volume is filed with a keep box, its bounds
// grown by the keep margin, and a fat box, grown by a little more; the candidate pairs are the
// filed ones whose fat boxes meet. While two volumes stay inside their keep boxes, any contact
// of theirs is among the candidates:
// - two volumes that meet have bounds that meet, or come within a few units in the last place
//   of their coordinates (the exact tests round their differences, the bounds their sums);
// - so their keep boxes come as close, and the fat boxes, wider by the slack on every side,
//   meet: the slack is far more than that rounding while every coordinate is below the limit;
// - and the centres of two meeting fat boxes lie at most half their two widths apart, each width
//   at most a cell side and twice the fat margin, below two cell sides: the side of the filing
//   grid's cells, so they are in the same or neighbouring cells.
// Below the limit (8,192 cells from the origin) a unit in the last place is at most 1/1024 of a
// cell, against a slack of 1/32.
constexpr float KeepMargin = 7.0f / 16, Slack = 1.0f / 32, Limit = 8192;
static_assert(1 + 2 * (KeepMargin + Slack) < 2, "fat boxes must fit in a filing cell");
// With more loose volumes than this, each compared with every small volume, a new filing pays
// (3 and 24 ran alike in the benchmarks of a shot and a gap).
constexpr size_t MostLoose = 8;

bool WellFormed(const Bounds& b) {
    return b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z;
}

bool WithinLimit(const Bounds& b, float limit) {
    return std::fabs(b.min.x) < limit && std::fabs(b.min.y) < limit && std::fabs(b.min.z) < limit &&
           std::fabs(b.max.x) < limit && std::fabs(b.max.y) < limit && std::fabs(b.max.z) < limit;
}

// Files the small volumes where they stand now. One with inverted bounds (a negative radius) or
// too far off (or NaN in depth) is left out: it stays loose, compared with every small volume.
void File(PhysicsState& s, float cell) {
    const float keepMargin = KeepMargin * cell, fatMargin = (KeepMargin + Slack) * cell, limit = Limit * cell;
    // Twice the cell side: a power of two when the cell side is one.
    const CellSide side(2 * cell);
    std::fill(s.filing.begin(), s.filing.end(), PhysicsState::Filing{});
    s.filed.clear();
    s.fat.clear();
    s.cellX.clear();
    s.cellY.clear();
    s.loose.clear();
    for (const int i : s.small) {
        const Shape& shape = s.shapes[i];
        const Bounds& b = shape.bounds;
        PhysicsState::Filing& f = s.filing[i];
        f.small = true;
        const Bounds fat = Grown(b, fatMargin);
        if (!WellFormed(b) || !WithinLimit(fat, limit)) {
            s.loose.push_back(i);
            continue;
        }
        f.keep = Grown(b, keepMargin);
        s.filed.push_back(i);
        s.fat.push_back(fat);
        s.cellX.push_back(CellOf(shape.centre.x, side));
        s.cellY.push_back(CellOf(shape.centre.y, side));
    }
    s.unfiled = s.loose.size();

    s.grid.Build(s.cellX, s.cellY);
    s.candidates.clear();
    const int filed = static_cast<int>(s.filed.size());
    for (int e = 0; e < filed; ++e)
        s.grid.ForHalfNeighbours(e, [&](int j) {
            if (s.fat[e].Intersects(s.fat[j])) s.candidates.push_back({s.filed[e], s.filed[j]});
        });
    s.grid.Clear();
}

// Pairs of small volumes: the candidates of the filing and, for each loose volume, every other
// small one. A new filing when a volume turned small or large since the last, or when too many
// are loose.
void FindNearPairs(PhysicsState& s, bool regrouped) {
    if (regrouped || s.loose.size() > s.unfiled + MostLoose) File(s, Physics::cellSize);
    s.nearPairs.clear();
    const Shape* shapes = s.shapes.data();
    auto test = [&](int i, int j) {
        const Shape& a = shapes[i];
        const Shape& b = shapes[j];
        const bool meet = a.sphere && b.sphere ? BallsMeet(a.centre, a.radius, b.centre, b.radius)
                                               : SmallVolumesOverlap(a, b);
        if (meet) s.nearPairs.push_back(PairKey(s.gathered[i].serial, s.gathered[j].serial));
    };
    for (const PhysicsState::Candidate& c : s.candidates)
        test(c.a, c.b);
    for (const int l : s.loose)
        for (const int j : s.small)
            if (j != l) test(l, j);
    // Balls seldom touch each other: few pairs to sort. A pair with a loose side may have been
    // found twice: as a candidate, or from both sides.
    std::sort(s.nearPairs.begin(), s.nearPairs.end());
    if (!s.loose.empty())
        s.nearPairs.erase(std::unique(s.nearPairs.begin(), s.nearPairs.end()), s.nearPairs.end());
}

// Pairs with the large volumes (the play area, blasts), tested against everything, in order:
// each collider with the large ones after it, a large one with every collider after it.
void FindFarPairs(PhysicsState& s) {
    const int n = static_cast<int>(s.live.size());
    s.farPairs.clear();
    const int* largeAfter = s.large.data();
    const int* largeEnd = largeAfter + s.large.size();
    for (int i = 0; i < n && largeAfter != largeEnd; ++i) {
        const Shape& shape = s.shapes[i];
        const uint32_t serial = s.gathered[i].serial;
        if (*largeAfter == i) {
            ++largeAfter;
            for (int j = i + 1; j < n; ++j)
                if (ShapesOverlap(shape, s.shapes[j]))
                    s.farPairs.push_back(PairKey(serial, s.gathered[j].serial));
        } else {
            for (const int* l = largeAfter; l != largeEnd; ++l)
                if (ShapesOverlap(shape, s.shapes[*l]))
                    s.farPairs.push_back(PairKey(serial, s.gathered[*l].serial));
        }
    }
}

// The volumes of the gathered colliders where their objects stand now, each sorted into the
// small ones or the large ones; the small ones out of their keep boxes are loose. True when a
// volume is small now and was not at the filing, or the other way round.
bool MeasureAll(PhysicsState& s) {
    const size_t n = s.gathered.size();
    const float cell = Physics::cellSize;
    // Written by index into lists made long enough, then cut to what was written.
    s.shapes.resize(n);
    s.large.resize(n);
    s.small.resize(n);
    s.loose.resize(n);
    size_t large = 0, small = 0, loose = 0;
    bool regrouped = false;
    for (size_t i = 0; i < n; ++i) {
        const Gathered& g = s.gathered[i];
        const Transform* t = g.place;
        Shape& shape = s.shapes[i];
        Vector3 position, scale;
        t->GetPositionAndScale(position, scale);
        const Bounds b = Measure(g.inputs, position, scale, shape);
        const bool fits = b.max.x - b.min.x <= cell && b.max.y - b.min.y <= cell;
        const PhysicsState::Filing& filed = s.filing[i];
        regrouped |= fits != filed.small;
        if (!fits) {
            s.large[large++] = static_cast<int>(i);
            continue;
        }
        s.small[small++] = static_cast<int>(i);
        if (!Inside(b, filed.keep)) s.loose[loose++] = static_cast<int>(i);
    }
    s.large.resize(large);
    s.small.resize(small);
    s.loose.resize(loose);
    return regrouped;
}

// Every overlapping pair of live colliders into `current`, sorted.
void FindPairs(PhysicsState& s, bool regrouped) {
    FindNearPairs(s, regrouped);
    FindFarPairs(s);
    // Mostly no near pair to merge in.
    if (s.nearPairs.empty()) {
        std::swap(s.current, s.farPairs);
        return;
    }
    s.current.resize(s.nearPairs.size() + s.farPairs.size());
    std::merge(s.nearPairs.begin(), s.nearPairs.end(), s.farPairs.begin(), s.farPairs.end(),
               s.current.begin());
}

}  // namespace

// --- colliders -------------------------------------------------------------------

// Each of these tells the step that its gathered colliders are out of date.
Collider::Collider() : serial_(State().nextSerial++) {
    Registry().push_back(this);
    Physics::CollidersChanged();
    Physics::EnsureSystem();
}

Collider::~Collider() {
    std::erase(Registry(), this);
    Physics::CollidersChanged();
    DropPairsOf(serial_);
}

void Collider::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    Physics::CollidersChanged();
    if (!e) DropPairsOf(serial_);
}

void Collider::SetCenter(Vector3 c) {
    center_ = c;
    Physics::CollidersChanged();
}

void Collider::SetReportStay(bool on) {
    reportStay_ = on;
    Physics::CollidersChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    Physics::CollidersChanged();
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = s;
    Physics::CollidersChanged();
}

bool Collider::IsLive() const {
    return enabled_ && !IsDestroyPending() && gameObject() && !gameObject()->IsDestroyPending() &&
           gameObject()->activeInHierarchy();
}

Vector3 Collider::WorldCenter() const {
    const Transform* t = transform();
    return t->position() + Vector3::Scale(center_, t->lossyScale());
}

bool Collider::Overlaps(const Collider& other) const {
    return ShapesOverlap(ShapeOf(*this), ShapeOf(other));
}

float SphereCollider::WorldRadius() const {
    return ShapeOf(*this).radius;
}

Bounds SphereCollider::WorldBounds() const {
    return ShapeOf(*this).bounds;
}

std::optional<float> SphereCollider::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
    const Shape shape = ShapeOf(*this);
    const Vector3 m = origin - shape.centre;
    const float r = shape.radius;
    const float c = m.SqrMagnitude() - r * r;
    if (c <= 0) return 0.0f;
    const float b = Vector3::Dot(m, direction);
    if (b > 0) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    return std::max(t, 0.0f);
}

bool SphereCollider::ContainsPlanePoint(Vector2 p) const {
    const Shape shape = ShapeOf(*this);
    const Vector3 c = shape.centre;
    const float r = shape.radius;
    const float dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

Bounds BoxCollider::WorldBounds() const {
    return ShapeOf(*this).bounds;
}

std::optional<float> BoxCollider::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
    const Bounds b = WorldBounds();
    float near = 0, far = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < 1e-9f) {
            if (o[k] < lo[k] || o[k] > hi[k]) return std::nullopt;
            continue;
        }
        float t1 = (lo[k] - o[k]) / d[k], t2 = (hi[k] - o[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
        if (near > far) return std::nullopt;
    }
    return near;
}

bool BoxCollider::ContainsPlanePoint(Vector2 p) const {
    const Bounds b = WorldBounds();
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y;
}

// --- the step --------------------------------------------------------------------

void Physics::EnsureSystem() {
    PhysicsState& s = State();
    if (s.hook.Ensure(Phase::Physics, [] { Simulate(); })) {
        // A new world: nothing of the old one overlaps any more.
        s.previous.clear();
        EventSystem::SetWorldRaycaster([](Vector3 p) { return ObjectsAtPlanePoint(p); });
    }
}

void Physics::Simulate() {
    PhysicsState& s = State();
    if (s.gatheredAt != collidersVersion_) {
        Gather(s);
        s.gatheredAt = collidersVersion_;
    }
    FindPairs(s, MeasureAll(s));

    // Most steps change no contact: nothing to tell then.
    if (s.current == s.previous && !s.anyStay) return;
    const bool anyStay = s.anyStay;
    // The lists of the reports are taken out of the state, capacity and all, so that a step
    // where a contact changes allocates nothing either, and a step run by a report (a test's)
    // works on lists of its own.
    std::vector<uint64_t> entered = std::move(s.entered), stayed = std::move(s.stayed),
                          parted = std::move(s.parted);
    entered.clear();
    stayed.clear();
    parted.clear();
    std::set_difference(s.current.begin(), s.current.end(), s.previous.begin(), s.previous.end(),
                        std::back_inserter(entered));
    if (anyStay)
        std::set_intersection(s.current.begin(), s.current.end(), s.previous.begin(), s.previous.end(),
                              std::back_inserter(stayed));
    std::set_difference(s.previous.begin(), s.previous.end(), s.current.begin(), s.current.end(),
                        std::back_inserter(parted));
    std::swap(s.previous, s.current);
    // The reports below may switch colliders off (which drops their pairs from `previous`),
    // destroy them or make new ones, and a report may run a step of its own (a test's): the
    // colliders of this step are told from a list of their own, held by Refs.
    std::vector<Reported> live = std::move(s.reported);
    live.clear();
    for (size_t i = 0; i < s.live.size(); ++i)
        live.push_back({s.gathered[i].serial, s.live[i]});
    for (uint64_t k : parted)
        Dispatch(live, k, Report::Exit);
    for (uint64_t k : entered)
        Dispatch(live, k, Report::Enter);
    for (uint64_t k : stayed)
        Dispatch(live, k, Report::Stay);
    s.reported = std::move(live);
    s.entered = std::move(entered);
    s.stayed = std::move(stayed);
    s.parted = std::move(parted);
}

size_t Physics::ContactCount() {
    return State().previous.size();
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    const Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0 || maxDistance < 0) return std::nullopt;
    std::optional<RaycastHit> best;
    for (Collider* c : Registry()) {
        if (!c->IsLive() || !(layerMask & (1 << (c->gameObject()->layer() & 31)))) continue;
        auto t = c->Raycast(origin, dir, maxDistance);
        if (t && (!best || *t < best->distance)) best = RaycastHit{c, origin + dir * *t, *t};
    }
    return best;
}

std::vector<GameObject*> Physics::ObjectsAtPlanePoint(Vector3 worldPoint) {
    std::vector<std::pair<float, GameObject*>> found;
    for (Collider* c : Registry())
        if (c->IsLive() && c->gameObject()->layer() != IgnoreRaycastLayer &&
            c->ContainsPlanePoint(Vector2(worldPoint)))
            found.emplace_back(c->WorldBounds().min.z, c->gameObject());
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    for (auto& [z, go] : found)
        if (std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
    return out;
}

}  // namespace engine
