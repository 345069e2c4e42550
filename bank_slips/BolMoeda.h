// Money of the slip module: a signed 64-bit count of ten-thousandths.
#pragma once

#include <QtGlobal>
#include <compare>

class TBolMoeda
{
public:
    constexpr TBolMoeda() = default;
    static constexpr TBolMoeda DeDezMilesimos(qint64 v) { TBolMoeda m; m.m_v = v; return m; }
    static constexpr TBolMoeda DeCentavos(qint64 c) { return DeDezMilesimos(c * 100); }

    constexpr qint64 DezMilesimos() const { return m_v; }
    // Whole cents, halves rounded away from zero.
    constexpr qint64 Centavos() const { return m_v >= 0 ? (m_v + 50) / 100 : -((-m_v + 50) / 100); }
    constexpr bool Zero() const { return m_v == 0; }

    constexpr auto operator<=>(const TBolMoeda &) const = default;

private:
    qint64 m_v = 0;
};
