// The scaled antenna as a NEC-2 card deck, made from one calculation's case.
// Boom along +x, positions from the reflector plate, lengths in millimetres
// (scaled to metres by the deck's GS card). Each loop is a polygon in the
// plane x = position whose perimeter is the loop length along the element's
// centre line, flat side down, standing on the boom as the drawing shows it.
// The structure is its own mirror image in the boom's vertical plane, so the
// deck holds the half on the +y side and NEC adds the other (GX). Segments
// follow f0 alone, so that the figures at one frequency do not depend on the
// sweep around it. Everything the model assumes is written into the deck as
// CM cards, so a deck read on its own says what it leaves out.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/Case.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvane::nec {

enum class BoomModel { None, Tube };

// The default polygons: enough sides that the figures have converged on the
// 12-director designs, fewer where 90 directors would take minutes.
inline constexpr int kShortDesignSides = 24;
inline constexpr int kLongDesignSides = 24;

struct DeckSettings {
    int sides = kShortDesignSides;  // of each loop's polygon
    BoomModel boom = BoomModel::None;
    double spanPercent = 5;  // the sweep runs from f0 - span to f0 + span
    int points = 21;         // frequencies in the sweep

    friend bool operator==(const DeckSettings&, const DeckSettings&) = default;
};

// The limits a front end offers. Below six sides a loop is no loop to NEC-2's
// eyes: its corners, not its perimeter, set what it does.
inline constexpr int kMinSides = 6;
inline constexpr int kMaxSides = 64;
inline constexpr int kMinPoints = 1;
inline constexpr int kMaxPoints = 201;
inline constexpr double kMaxSpanPercent = 50;

// How every output begins a reason why the model cannot stand for the build.
inline constexpr std::string_view kCannotPredict = "NEC-2 cannot predict this build: ";

// The defaults for a design: the tube boom where it costs seconds (the
// designs with 12 directors), none where it costs minutes.
DeckSettings DefaultDeckSettings(const AntennaModel& model);

// The 12-director designs have fewer directors than this.
[[nodiscard]] bool IsLongDesign(const AntennaModel& model);

struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// One GW card.
struct Wire {
    int tag = 0;
    Vector3 from;
    Vector3 to;
    double radius = 0;
    int segments = 1;
    std::string part;  // "RP", "RL", "DE", "D07", "boom"
};

struct Deck {
    std::vector<std::string> comments;  // CM texts, without the card name
    std::vector<std::string> warnings;  // also among the comments, "WARNING: ..."
    // Why NEC-2 cannot predict this build, known before it runs (segments
    // too short for the wire); also among the warnings.
    std::vector<std::string> unsound;
    std::vector<std::string> assumptions;
    // The structure is its own mirror image in the plane y = 0: `wires` is
    // the half on the +y side, and NEC adds the other (GX), which makes a run
    // about three times quicker.
    bool mirrored = true;
    std::vector<Wire> wires;
    int feedTag = 0;
    int feedSegment = 0;
    // False for the wide-band block, whose stand-in loop says nothing about
    // the real element's impedance.
    bool impedancePredicted = true;
    DeckSettings settings;
    double centreMHz = 0;
    std::vector<double> frequenciesMHz;  // the sweep, ascending
    int segments = 0;                    // of the whole structure, images included
};

// The deck of the case's antenna at its frequency, f0. Without the boom in
// the model the loops are modelled without the boom's correction, which
// belongs to the boom left out. Throws Error where the settings are outside
// their limits or the antenna has a size that is not a positive number.
Deck MakeDeck(const WorkshopCase& c, const DeckSettings& settings);

// What the loops of a model without the boom are, as a factor of the lengths
// the cut list gives: the corrected scaling factor less the boom's
// correction, over the corrected scaling factor.
double LoopFactorWithoutBoom(const TScalingData& data);

// The deck as text: the whole sweep, or only the frequencies given (one run
// of the sweep split over several processes).
std::string DeckText(const Deck& deck);
std::string DeckText(const Deck& deck, std::span<const double> frequenciesMHz);

// A number with `digits` decimals and ".", in every locale (nec2c reads the
// C locale's numbers, and scripts read ours).
std::string FixedText(double value, int digits);

// What one run of the deck costs.
struct DeckCost {
    int segments = 0;
    double secondsPerFrequency = 0;  // on one core of a machine like the developers'
    double megabytes = 0;            // of one nec2c process
};
DeckCost CostOf(const Deck& deck);

}  // namespace halvane::nec
