#pragma once

namespace lagerko {

// Colours that carry meaning on the sales screens, as roles the procedures
// hand out; the forms paint them.
enum class ColourRole {
    Neutral,     // nothing to tell (236, 233, 216)
    Offer,       // the customer has an offer, or it expired (red: 255, 108, 108)
    NoOffer,     // the customer has no offer (light blue: 147, 220, 255)
    Fiscalised,  // a list row of an invoice with a fiscal receipt (208, 232, 232)
    Plain,       // any other list row (white)
};

struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};

constexpr Rgb rgb(ColourRole role)
{
    switch (role) {
    case ColourRole::Neutral: return {236, 233, 216};
    case ColourRole::Offer: return {255, 108, 108};
    case ColourRole::NoOffer: return {147, 220, 255};
    case ColourRole::Fiscalised: return {208, 232, 232};
    case ColourRole::Plain: break;
    }
    return {255, 255, 255};
}

}  // namespace lagerko
