#!/usr/bin/env python3
"""Computes the Chinese lunar months of 1900-2051 from the sky, as an independent check of the lunar
year table: true new moons (Meeus, "Astronomical Algorithms", ch. 49) and the apparent longitude of
the sun (truncated VSOP87 with nutation and aberration, ch. 25 and 32), both good to well under a
minute of time for these years.

Rules of the present calendar: a month begins on the civil day (China's time) of its new moon; the
month holding the winter solstice is the 11th; when 13 months lie from one 11th month to the next,
the first of them without a major solar term (sun's longitude a multiple of 30 degrees) is a leap
month and takes the number of the month before it.

Day boundaries: UTC+8 from 1929 on; before 1929 either UTC+8 too (--early-zone utc8) or the local
mean time of the Beijing meridian, 116 deg 25' E = UTC+7:45:40 (--early-zone lmt, the default, which
fits the historical calendars).

Output: one line per month: first day (Gregorian), month number, leap flag (1 = leap), the local time
of the new moon (HH:MM), so that months whose new moon lies close to midnight stand out.
Warnings about major terms close to midnight on a month's first day go to stderr.

    python3 scripts/lunar-oracle.py > tests/calendar/data/lunar-months.txt
"""
import argparse
import math
import sys

# ---------------------------------------------------------------- dates


def jd_from_date(y, m, d):
    """Julian day number at 0h of a Gregorian date (d may carry a fraction)."""
    if m <= 2:
        y -= 1
        m += 12
    a = y // 100
    b = 2 - a + a // 4
    return math.floor(365.25 * (y + 4716)) + math.floor(30.6001 * (m + 1)) + d + b - 1524.5


def date_from_jd(jd):
    """Gregorian (y, m, d, fraction of day) of a Julian day."""
    jd += 0.5
    z = math.floor(jd)
    f = jd - z
    alpha = math.floor((z - 1867216.25) / 36524.25)
    a = z + 1 + alpha - alpha // 4
    b = a + 1524
    c = math.floor((b - 122.1) / 365.25)
    d = math.floor(365.25 * c)
    e = math.floor((b - d) / 30.6001)
    day = b - d - math.floor(30.6001 * e)
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return year, month, day, f


def delta_t(year):
    """TD - UT in seconds (Espenak and Meeus polynomials)."""
    if year < 1920:
        t = year - 1900
        return -2.79 + 1.494119 * t - 0.0598939 * t**2 + 0.0061966 * t**3 - 0.000197 * t**4
    if year < 1941:
        t = year - 1920
        return 21.20 + 0.84493 * t - 0.076100 * t**2 + 0.0020936 * t**3
    if year < 1961:
        t = year - 1950
        return 29.07 + 0.407 * t - t**2 / 233 + t**3 / 2547
    if year < 1986:
        t = year - 1975
        return 45.45 + 1.067 * t - t**2 / 260 - t**3 / 718
    if year < 2005:
        t = year - 2000
        return (63.86 + 0.3345 * t - 0.060374 * t**2 + 0.0017275 * t**3 + 0.000651814 * t**4
                + 0.00002373599 * t**5)
    t = year - 2000
    return 62.92 + 0.32217 * t + 0.005589 * t**2


def ut_from_td(jde):
    year = 2000 + (jde - 2451545.0) / 365.25
    return jde - delta_t(year) / 86400.0


# ---------------------------------------------------------------- new moon

def sin_d(x):
    return math.sin(math.radians(x))


def new_moon_jde(k):
    """Instant (TD) of the true new moon of lunation k (k = 0: 2000 January 6)."""
    t = k / 1236.85
    jde = (2451550.09766 + 29.530588861 * k + 0.00015437 * t**2 - 0.000000150 * t**3
           + 0.00000000073 * t**4)
    e = 1 - 0.002516 * t - 0.0000074 * t**2
    m = 2.5534 + 29.10535670 * k - 0.0000014 * t**2 - 0.00000011 * t**3
    mp = 201.5643 + 385.81693528 * k + 0.0107582 * t**2 + 0.00001238 * t**3 - 0.000000058 * t**4
    f = 160.7108 + 390.67050284 * k - 0.0016118 * t**2 - 0.00000227 * t**3 + 0.000000011 * t**4
    om = 124.7746 - 1.56375588 * k + 0.0020672 * t**2 + 0.00000215 * t**3
    corr = (-0.40720 * sin_d(mp)
            + 0.17241 * e * sin_d(m)
            + 0.01608 * sin_d(2 * mp)
            + 0.01039 * sin_d(2 * f)
            + 0.00739 * e * sin_d(mp - m)
            - 0.00514 * e * sin_d(mp + m)
            + 0.00208 * e * e * sin_d(2 * m)
            - 0.00111 * sin_d(mp - 2 * f)
            - 0.00057 * sin_d(mp + 2 * f)
            + 0.00056 * e * sin_d(2 * mp + m)
            - 0.00042 * sin_d(3 * mp)
            + 0.00042 * e * sin_d(m + 2 * f)
            + 0.00038 * e * sin_d(m - 2 * f)
            - 0.00024 * e * sin_d(2 * mp - m)
            - 0.00017 * sin_d(om)
            - 0.00007 * sin_d(mp + 2 * m)
            + 0.00004 * sin_d(2 * mp - 2 * f)
            + 0.00004 * sin_d(3 * m)
            + 0.00003 * sin_d(mp + m - 2 * f)
            + 0.00003 * sin_d(2 * mp + 2 * f)
            - 0.00003 * sin_d(mp + m + 2 * f)
            + 0.00003 * sin_d(mp - m + 2 * f)
            - 0.00002 * sin_d(mp - m - 2 * f)
            - 0.00002 * sin_d(3 * mp + m)
            + 0.00002 * sin_d(4 * mp))
    a = [
        (0.000325, 299.77 + 0.107408 * k - 0.009173 * t**2),
        (0.000165, 251.88 + 0.016321 * k),
        (0.000164, 251.83 + 26.651886 * k),
        (0.000126, 349.42 + 36.412478 * k),
        (0.000110, 84.66 + 18.206239 * k),
        (0.000062, 141.74 + 53.303771 * k),
        (0.000060, 207.14 + 2.453732 * k),
        (0.000056, 154.84 + 7.306860 * k),
        (0.000047, 34.52 + 27.261239 * k),
        (0.000042, 207.19 + 0.121824 * k),
        (0.000040, 291.34 + 1.844379 * k),
        (0.000037, 161.72 + 24.198154 * k),
        (0.000035, 239.56 + 25.513099 * k),
        (0.000023, 331.55 + 3.592518 * k),
    ]
    return jde + corr + sum(c * sin_d(arg) for c, arg in a)


# ---------------------------------------------------------------- sun

# Earth's heliocentric longitude, VSOP87 truncated: (A, B, C), term A cos(B + C tau), A in 1e-8 rad.
L0 = [
    (175347046, 0, 0), (3341656, 4.6692568, 6283.0758500), (34894, 4.62610, 12566.15170),
    (3497, 2.7441, 5753.3849), (3418, 2.8289, 3.5231), (3136, 3.6277, 77713.7715),
    (2676, 4.4181, 7860.4194), (2343, 6.1352, 3930.2097), (1324, 0.7425, 11506.7698),
    (1273, 2.0371, 529.6910), (1199, 1.1096, 1577.3435), (990, 5.233, 5884.927),
    (902, 2.045, 26.298), (857, 3.508, 398.149), (780, 1.179, 5223.694), (753, 2.533, 5507.553),
    (505, 4.583, 18849.228), (492, 4.205, 775.523), (357, 2.920, 0.067), (317, 5.849, 11790.629),
    (284, 1.899, 796.298), (271, 0.315, 10977.079), (243, 0.345, 5486.778), (206, 4.806, 2544.314),
    (205, 1.869, 5573.143), (202, 2.458, 6069.777), (156, 0.833, 213.299), (132, 3.411, 2942.463),
    (126, 1.083, 20.775), (115, 0.645, 0.980), (103, 0.636, 4694.003), (102, 0.976, 15720.839),
    (102, 4.267, 7.114), (99, 6.21, 2146.17), (98, 0.68, 155.42), (86, 5.98, 161000.69),
    (85, 1.30, 6275.96), (85, 3.67, 71430.70), (80, 1.81, 17260.15), (79, 3.04, 12036.46),
    (75, 1.76, 5088.63), (74, 3.50, 3154.69), (74, 4.68, 801.82), (70, 0.83, 9437.76),
    (62, 3.98, 8827.39), (61, 1.82, 7084.90), (57, 2.78, 6286.60), (56, 4.39, 14143.50),
    (56, 3.47, 6279.55), (52, 0.19, 12139.55), (52, 1.33, 1748.02), (51, 0.28, 5856.48),
    (49, 0.49, 1194.45), (41, 5.37, 8429.24), (41, 2.40, 19651.05), (39, 6.17, 10447.39),
    (37, 6.04, 10213.29), (37, 2.57, 1059.38), (36, 1.71, 2352.87), (36, 1.78, 6812.77),
    (33, 0.59, 17789.85), (30, 0.44, 83996.85), (30, 2.74, 1349.87), (25, 3.16, 4690.48),
]
L1 = [
    (628331966747, 0, 0), (206059, 2.678235, 6283.075850), (4303, 2.6351, 12566.1517),
    (425, 1.590, 3.523), (119, 5.796, 26.298), (109, 2.966, 1577.344), (93, 2.59, 18849.23),
    (72, 1.14, 529.69), (68, 1.87, 398.15), (67, 4.41, 5507.55), (59, 2.89, 5223.69),
    (56, 2.17, 155.42), (45, 0.40, 796.30), (36, 0.47, 775.52), (29, 2.65, 7.11), (21, 5.34, 0.98),
    (19, 1.85, 5486.78), (19, 4.97, 213.30), (17, 2.99, 6275.96), (16, 0.03, 2544.31),
    (16, 1.43, 2146.17), (15, 1.21, 10977.08), (12, 2.83, 1748.02), (12, 3.26, 5088.63),
    (12, 5.27, 1194.45), (12, 2.08, 4694.00), (11, 0.77, 553.57), (10, 1.30, 6286.60),
    (10, 4.24, 1349.87), (9, 2.70, 242.73), (9, 5.64, 951.72), (8, 5.30, 2352.87),
    (6, 2.65, 9437.76), (6, 4.67, 4690.48),
]
L2 = [
    (52919, 0, 0), (8720, 1.0721, 6283.0758), (309, 0.867, 12566.152), (27, 0.05, 3.52),
    (16, 5.19, 26.30), (16, 3.68, 155.42), (10, 0.76, 18849.23), (9, 2.06, 77713.77),
    (7, 0.83, 775.52), (5, 4.66, 1577.34), (4, 1.03, 7.11), (4, 3.44, 5573.14), (3, 5.14, 796.30),
    (3, 6.05, 5507.55), (3, 1.19, 242.73), (3, 6.12, 529.69), (3, 0.31, 398.15), (3, 2.28, 553.57),
    (2, 4.38, 5223.69), (2, 3.75, 0.98),
]
L3 = [(289, 5.844, 6283.076), (35, 0, 0), (17, 5.49, 12566.15), (3, 5.20, 155.42), (1, 4.72, 3.52),
      (1, 5.30, 18849.23), (1, 5.97, 242.73)]
L4 = [(114, 3.142, 0), (8, 4.13, 6283.08), (1, 3.84, 12566.15)]
L5 = [(1, 3.14, 0)]
R0 = [(100013989, 0, 0), (1670700, 3.0984635, 6283.0758500), (13956, 3.05525, 12566.15170),
      (3084, 5.1985, 77713.7715), (1628, 1.1739, 5753.3849), (1576, 2.8469, 7860.4194),
      (925, 5.453, 11506.770), (542, 4.564, 3930.210), (472, 3.661, 5884.927)]


def series(terms, tau):
    return sum(a * math.cos(b + c * tau) for a, b, c in terms)


def sun_apparent_longitude(jde):
    """Apparent geocentric longitude of the sun, degrees, for an instant in TD."""
    tau = (jde - 2451545.0) / 365250.0
    lon = (series(L0, tau) + series(L1, tau) * tau + series(L2, tau) * tau**2
           + series(L3, tau) * tau**3 + series(L4, tau) * tau**4 + series(L5, tau) * tau**5) / 1e8
    r = series(R0, tau) / 1e8
    theta = math.degrees(lon) + 180.0
    t = tau * 10
    # FK5 frame, nutation in longitude, aberration.
    theta -= 0.09033 / 3600
    omega = 125.04452 - 1934.136261 * t
    ls = 280.4665 + 36000.7698 * t
    lm = 218.3165 + 481267.8813 * t
    dpsi = -17.20 * sin_d(omega) - 1.32 * sin_d(2 * ls) - 0.23 * sin_d(2 * lm) + 0.21 * sin_d(2 * omega)
    theta += dpsi / 3600
    theta -= 20.4898 / 3600 / r
    return theta % 360.0


def solar_term_jde(target, guess):
    """Instant (TD) at which the sun's apparent longitude reaches target degrees, near guess."""
    jde = guess
    for _ in range(20):
        diff = (target - sun_apparent_longitude(jde) + 180.0) % 360.0 - 180.0
        jde += diff * 365.2422 / 360.0
        if abs(diff) < 1e-7:
            break
    return jde


# ---------------------------------------------------------------- calendar

def zone_hours(jd_ut, early_zone):
    """China's civil time offset at an instant."""
    if early_zone == 'lmt' and jd_ut < jd_from_date(1929, 1, 1) - 8 / 24:
        return 7 + 45 / 60 + 40 / 3600
    return 8.0


def local_day(jde, early_zone):
    """(civil day number as JD at local midnight, local time of day in minutes) of an instant in TD."""
    ut = ut_from_td(jde)
    local = ut + zone_hours(ut, early_zone) / 24
    day = math.floor(local + 0.5)
    minutes = (local + 0.5 - day) * 1440
    return day, minutes


def months(first_year, last_year, early_zone, warn):
    k0 = math.floor((first_year - 1 - 2000) * 12.3685) - 2
    k1 = math.ceil((last_year + 2 - 2000) * 12.3685) + 2
    starts = []  # (civil day, minutes, jde)
    for k in range(k0, k1 + 1):
        jde = new_moon_jde(k)
        day, minutes = local_day(jde, early_zone)
        starts.append((day, minutes, jde))

    # Major terms: every 30 degrees of the sun's longitude.
    terms = []
    jd = jd_from_date(first_year - 2, 12, 1)
    end = jd_from_date(last_year + 2, 2, 1)
    lon = math.floor(sun_apparent_longitude(jd) / 30) * 30 + 30
    while jd < end:
        jde = solar_term_jde(lon % 360, jd + ((lon - sun_apparent_longitude(jd)) % 360) * 365.2422 / 360)
        day, minutes = local_day(jde, early_zone)
        terms.append((day, minutes, lon % 360, jde))
        jd = jde + 1
        lon += 30

    def month_index(day):
        for i in range(len(starts) - 1):
            if starts[i][0] <= day < starts[i + 1][0]:
                return i
        raise ValueError(day)

    def has_major_term(i):
        return any(starts[i][0] <= t[0] < starts[i + 1][0] for t in terms)

    solstices = {}
    for day, minutes, lon, jde in terms:
        if lon == 270:
            year = date_from_jd(day)[0]
            solstices[year] = month_index(day)

    numbered = {}  # month index -> (number, leap)
    for year in range(first_year - 1, last_year + 1):
        a, b = solstices[year], solstices[year + 1]
        leap_index = None
        if b - a == 13:
            leap_index = next(i for i in range(a + 1, b) if not has_major_term(i))
        number, leap = 11, False
        for i in range(a, b):
            if i == leap_index:
                leap = True
            elif i > a:
                number = number % 12 + 1
                leap = False
            numbered[i] = (number, leap)

    # Major terms within a few minutes of midnight on a month's first or last day could move a leap month.
    for day, minutes, lon, jde in terms:
        if min(minutes, 1440 - minutes) < 10:
            near = [s for s in starts if abs(s[0] - day) <= 1]
            if near:
                y, m, d, _ = date_from_jd(day)
                warn(f'major term {lon:3d} on {y:04d}-{m:02d}-{d:02d} at {minutes / 60:05.2f} h, '
                     f'next to a month start')

    out = []
    for i in sorted(numbered):
        day, minutes, jde = starts[i]
        y, m, d, _ = date_from_jd(day)
        if first_year <= y <= last_year:
            out.append((y, m, d, numbered[i][0], numbered[i][1], minutes))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--early-zone', choices=['lmt', 'utc8'], default='lmt')
    parser.add_argument('--first', type=int, default=1900)
    parser.add_argument('--last', type=int, default=2051)
    args = parser.parse_args()

    def warn(text):
        print(text, file=sys.stderr)

    rows = months(args.first, args.last, args.early_zone, warn)
    zone = 'UTC+7:45:40 before 1929, UTC+8 after' if args.early_zone == 'lmt' else 'UTC+8'
    print(f'# Lunar months {args.first}-{args.last} computed by scripts/lunar-oracle.py; days in {zone}.')
    print('# first day, month number, leap (1), local time of the new moon')
    for y, m, d, number, leap, minutes in rows:
        hh, mm = divmod(int(minutes), 60)
        print(f'{y:04d}-{m:02d}-{d:02d} {number:2d} {int(leap)} {hh:02d}:{mm:02d}')


if __name__ == '__main__':
    main()
