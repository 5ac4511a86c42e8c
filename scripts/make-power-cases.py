#!/usr/bin/env python3
"""Writes tests/unit/rtl/power_cases.inc: powers of extended values worked
out with mpmath and rounded once to extended (64-bit significand, nearest,
ties to even, denormals as the x87 keeps them). Exact powers (every tie
among them) are found with whole-number roots, not by mpmath's logarithm.
Run once; the table is kept in the tree.  Usage: make-power-cases.py [out]"""
import random
import sys
from fractions import Fraction

import mpmath

BIAS = 16383
SEED = 20261216


def value(se, sig):
    return Fraction(sig) * Fraction(2) ** ((se & 0x7FFF) - BIAS - 63)


def round_exact(man, exp):
    """man * 2^exp (man > 0, whole) rounded to extended: (biased exponent, significand)."""
    top = exp + man.bit_length() - 1
    lsb = max(top - 63, -16445)
    shift = lsb - exp
    if shift > 0:
        q, r = divmod(man, 1 << shift)
        half = 1 << (shift - 1)
        if r > half or (r == half and q & 1):
            q += 1
    else:
        q = man << -shift
    if q >> 64:
        q >>= 1
        lsb += 1
    if q >> 63 == 0:
        return 0, q
    biased = lsb + 63 + BIAS
    if biased >= 0x7FFF:
        return 0x7FFF, 1 << 63
    return biased, q


def integer_root(n, k):
    """The k-th root of n when whole, else None."""
    if n < 2:
        return n
    lo, hi = 1, 1 << (n.bit_length() // k + 1)
    while lo < hi:
        mid = (lo + hi + 1) // 2
        if mid ** k <= n:
            lo = mid
        else:
            hi = mid - 1
    return lo if lo ** k == n else None


def exact_power(x, y):
    """x^y as a Fraction when it is rational (small numerators and roots only)."""
    if y.denominator > 64 or abs(y.numerator) > 400 * y.denominator:
        return None
    p, q = y.numerator, y.denominator
    num = integer_root(x.numerator, q)
    den = integer_root(x.denominator, q)
    if num is None or den is None:
        return None
    return Fraction(num, den) ** p


def rounded_power(x, y):
    exact = exact_power(x, y)
    if exact is not None:
        if exact.denominator & (exact.denominator - 1):
            exact = None  # rational but not a binary fraction: approximate it
        else:
            man = exact.numerator
            exp = -(exact.denominator.bit_length() - 1)
            return round_exact(man, exp), "exact"
    for prec in (600, 3000):
        mpmath.mp.prec = prec
        v = mpmath.power(mpmath.mpf(x.numerator) / x.denominator,
                         mpmath.mpf(y.numerator) / y.denominator)
        man, exp = int(v.man), int(v.exp)
        # Settled when the value is far from a rounding boundary at its precision.
        top = exp + man.bit_length() - 1
        lsb = max(top - 63, -16445)
        shift = lsb - exp
        r = man % (1 << shift)
        distance = abs(r - (1 << (shift - 1)))
        if distance > 1 << (shift - 1 - (prec - 200 - 64)):
            return round_exact(man, exp), "mpmath"
    raise RuntimeError(f"undecided: {x} ^ {y}")


def fields(x):
    """Extended fields of a positive binary fraction representable exactly."""
    man, exp = x.numerator, -(x.denominator.bit_length() - 1)
    se, sig = round_exact(man, exp)
    assert value(se, sig) == x, x
    return se, sig


def cases(rng):
    def near_one(k):
        below = rng.random() < 0.5
        sig = rng.getrandbits(64) | (1 << 63)
        delta = Fraction(sig, 1 << 63) * Fraction(1, 1 << k)
        return (1 - delta / 2) if below else (1 + delta)

    def ext(x):
        se, sig = fields_rounded(x)
        return value(se, sig)

    def fields_rounded(x):
        man, den = x.numerator, x.denominator
        # x rounded to extended, then taken as the operand
        scale = 200 + den.bit_length() - man.bit_length()
        man = man * (1 << max(scale, 0)) // den
        exp = -max(scale, 0)
        return round_exact(man, exp)

    def random_exponent(magnitude_log2):
        m = Fraction(rng.getrandbits(64) | (1 << 63), 1 << 63) * Fraction(2) ** int(magnitude_log2)
        y = ext(m)
        return -y if rng.random() < 0.5 else y

    # The reported ones.
    yield ext(1 - Fraction(1, 1 << 64)), Fraction(1 << 70)
    yield value(0x3FFE, 0xFFFFFFFFFFFF8F4D), value(0x403A, 0xDE6CFB1CE6ED59F2)
    yield value(0x3FFE, 0xFFFFFF21589531F6), value(0x4015, 0xAC78220000000000) + Fraction(1, 2)
    yield Fraction(9774995997001), Fraction(3, 2)
    # Bases near 1, |y| up to 2^80, most results in range.
    for _ in range(700):
        k = rng.randrange(1, 65)
        x = ext(near_one(k))
        limit = min(80, k + 13)
        y = random_exponent(rng.uniform(-2, limit))
        if y.denominator == 1 and abs(y) < 1 << 31:
            y += Fraction(1, 2)
            y = ext(y)
        yield x, y
    # Ties and exact results: c^2 ^ 1.5 with c^3 of 65 bits (and 64 or fewer),
    # and other roots.
    for _ in range(150):
        c = rng.randrange(2642247, 3329021) | 1
        yield Fraction(c * c) * Fraction(2) ** rng.randrange(-40, 40) * 4, Fraction(3, 2)
    for _ in range(50):
        c = rng.randrange(3, 1 << 16) | 1
        yield Fraction(c * c), Fraction(rng.choice([1, 3, 5, 7]), 2)
        yield Fraction(c ** 4), Fraction(rng.choice([1, 3, 5]), 4)
    # A tie and exact results in the denormals: 27 * 2^-16446 and others.
    yield Fraction(9) * Fraction(2) ** -10964, Fraction(3, 2)
    for _ in range(40):
        c = rng.randrange(3, 1 << 21) | 1
        e = rng.randrange(-5500, -5450) * 2
        yield Fraction(c * c) * Fraction(2) ** e, Fraction(3, 2)
    # Results near overflow and in the denormals: y ln x near +-11356.
    for _ in range(250):
        sig = rng.getrandbits(64) | (1 << 63)
        x = value(BIAS + rng.randrange(-3000, 3000), sig)
        if x == 1:
            continue
        lnx = mpmath.log(mpmath.mpf(x.numerator) / x.denominator)
        target = rng.choice([11356.5, -11355.0, -11375.0, -11398.0]) + rng.uniform(-2, 2)
        y = ext(Fraction(mpmath.nstr(target / lnx, 30)))
        if y.denominator == 1 and abs(y) < 1 << 31:
            y = ext(y + Fraction(1, 4))
        yield x, y
    # Loan bases 1 + r / m with fractional negative exponents.
    for _ in range(200):
        rate = Fraction(rng.randrange(1, 3000), 10000)
        m = rng.choice([1, 2, 4, 12, 26, 52, 365])
        x = ext(1 + ext(rate) / m)
        y = -ext(Fraction(rng.randrange(1, 40 * m * 1000), 1000) + Fraction(1, 7))
        if y.denominator == 1:
            continue
        yield x, y


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "tests/unit/rtl/power_cases.inc"
    rng = random.Random(SEED)
    rows = []
    kinds = {"exact": 0, "mpmath": 0}
    for x, y in cases(rng):
        # Whole exponents up to 2^31 - 1 go by repeated squaring, every
        # product rounded: not one rounding, so not in this table.
        if x <= 0 or y == 0 or (y.denominator == 1 and abs(y) < 1 << 31):
            continue
        xs, xm = fields(x)
        ys, ym = fields(abs(y))
        if y < 0:
            ys |= 0x8000
        (rs, rm), kind = rounded_power(x, y)
        kinds[kind] += 1
        rows.append(f"{{0x{xs:04x}, 0x{xm:016x}u, 0x{ys:04x}, 0x{ym:016x}u, 0x{rs:04x}, 0x{rm:016x}u}},")
    with open(out, "w") as f:
        f.write(f"// Made by scripts/make-power-cases.py (seed {SEED}) with mpmath "
                f"{mpmath.__version__}: {len(rows)} powers, {kinds['exact']} of them exact\n"
                "// binary fractions rounded once, the rest from 600-bit mpmath values.\n"
                "// {base, exponent, result} as (sign and biased exponent, significand).\n")
        f.write("\n".join(rows) + "\n")
    print(f"{len(rows)} rows, {kinds}", file=sys.stderr)


if __name__ == "__main__":
    main()
