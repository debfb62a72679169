#!/usr/bin/env python3
"""Frame results worked out from the written formulas, for the table
handgerechneteRahmen in tst_rahmengeometrie.cpp. Shares no code with the
program; it first checks itself against the worked examples given with the
formulas. Prints the table's rows, and on stderr how many rows each of a few
wrong formulas would change (each must change at least one)."""
import math
from decimal import Decimal, ROUND_HALF_UP

GRAD = 0.017453292519943295769

def text(x, nachkomma):
    # halves away from zero on the 15-significant-digit decimal value
    d = Decimal('%.14e' % x)
    q = Decimal(1).scaleb(-nachkomma)
    t = d.quantize(q, rounding=ROUND_HALF_UP)
    s = format(t, 'f')
    if s.startswith('-') and Decimal(s) == 0:
        s = s[1:]
    return s

def runde(x, nachkomma):
    return float(text(x, nachkomma))

def sin(g): return math.sin(g * GRAD)
def cos(g): return math.cos(g * GRAD)
def tan(g): return math.tan(g * GRAD)

# kind: (rh shown factor or None for kind 0, K_vl, K_hl, K_sl, sh factor)
ART = {
    0: (None, 15, 385, 438, 0.885),
    1: (0.57404, 80, 390, 408, 0.893),
    2: (0.57404, 80, 390, 408, 0.893),
    3: (0.5715, 80, 390, 408, 0.893),
    4: (0.61, 80, 390, 408, 0.893),
    5: (0.66, 0, 390, 408, 0.893),
}

# `mut` names a deliberately wrong formula, to see that the table tells it apart.
def rechne(art, stil, geschlecht, KG, Arm, IB, OS, US, SB, alpha, beta, b, f, gabel, mut=None):
    faktor, K_vl, K_hl, K_sl, shf = ART[art]
    if mut == 'trekking_kvl' and art == 5: K_vl = 15
    if mut == 'fullsus_faktor' and art == 3: faktor = 0.57404
    if mut == 'sh_faktor' and art != 0: shf = 0.885
    r = {}
    r['alpha'] = alpha
    r['beta'] = beta
    eps = 180 - beta
    r['epsilon'] = eps
    r['b'] = b
    if art == 0:
        rh = (OS / US - 1.11) + 0.66 * IB
        r['rh'] = rh
    else:
        rh = faktor * IB
        raise_ = gabel if art in (2, 3) else 0
        if mut == 'gabel_art3' and art == 3: raise_ = 0
        r['rh'] = rh - raise_
    r['sh'] = shf * IB
    vorbau = 80 if KG < 1600 else 140 if KG > 1900 else (KG / 10 - 160) * 2 + 80
    r['vorbau'] = vorbau
    c = sin(alpha) * rh
    r['c'] = c
    ol = (2 * Arm + SB) / 3.2
    if geschlecht == 0: ol -= 15
    if stil == 1: ol -= (0 if mut == 'hobby' else 5)
    if stil == 2: ol -= 15
    r['ol'] = ol
    ol_r = runde(ol, 2)
    d = 0
    if rh != 0:
        d = cos(alpha) * rh
        r['d'] = d
    x_kopf = ol_r - d if d != 0 and ol_r != 0 else 0
    r['f'] = f
    s_kopf = math.sqrt(x_kopf ** 2 + c ** 2) if c != 0 and x_kopf != 0 else 0
    x_gabel = (c - f) / tan(beta) if c != 0 and f != 0 else 0
    vl = 0
    if f != 0 and x_kopf != 0 and x_gabel != 0 and b != 0:
        vl = math.sqrt((x_kopf + x_gabel + b) ** 2 + f ** 2) + K_vl
        r['vl'] = vl
    hl = 0
    if vl != 0:
        hl = K_hl / cos(90 - alpha)
        r['hl'] = hl
    x_hl = math.sqrt(hl ** 2 - f ** 2) if hl != 0 and f != 0 else 0
    sl_d = sl_x = 0
    if rh != 0:
        sl = (sin(alpha) * (rh + 20) - K_sl) / sin(eps)
        r['sl'] = sl
        sl_1 = sin(eps - 90) * sl / sin(alpha)
        sl_2 = tan(90 - alpha) * sl
        sl_d = sl_1 - sl_2
        sl_x = sl_d / tan((eps - 90) - (90 - alpha))
    rl1 = 0
    if ol_r != 0:
        nimm_ol = art == 0 or mut == 'rl_aus_ol'
        rl = sin(alpha) * (ol if nimm_ol else ol_r)
        r['rl'] = rl
        rl1 = rl + sl_d
        r['rl1'] = rl1
    s_unten = math.sqrt(s_kopf ** 2 - rl1 ** 2) if s_kopf != 0 and rl1 != 0 else 0
    s_rest = s_unten - sl_x if s_unten != 0 and sl_x != 0 else 0
    if x_hl != 0 and x_kopf != 0 and x_gabel != 0 and b != 0:
        r['Rst'] = hl + vl
    if rl1 != 0 and s_rest != 0:
        r['gamma'] = math.atan(rl1 / s_rest) / GRAD
    if hl != 0 and f != 0:
        w_hl = math.asin(f / hl) / GRAD
        if w_hl != 0:
            r['delta'] = 90 - w_hl - (90 - alpha)
    return {k: text(v, 0 if k == 'vorbau' else 2) for k, v in r.items()}

REIHE = ['rh', 'sh', 'ol', 'rl', 'rl1', 'sl', 'd', 'c', 'f', 'b', 'vl', 'hl', 'Rst', 'vorbau',
         'alpha', 'beta', 'delta', 'gamma', 'epsilon']

def pruefe(ist, soll):
    for k, v in soll.items():
        assert ist[k] == v, (k, ist[k], v)

# The worked examples given with the formulas.
bsp = dict(KG=1800, Arm=650, IB=860, OS=450, US=440, SB=400)
pruefe(rechne(0, 0, 1, alpha=74, beta=73, b=42, f=80, gabel=0, **bsp), dict(
    alpha='74.00', beta='73.00', epsilon='107.00', b='42.00', rh='567.51', sh='761.10', vorbau='120',
    c='545.53', ol='531.25', d='156.43', f='80.00', vl='579.84', hl='400.52', sl='132.55', rl='510.67',
    rl1='512.98', Rst='980.36', gamma='60.85', delta='62.48'))
pruefe(rechne(0, 2, 0, alpha=73.5, beta=73, b=42, f=80, gabel=0, **bsp), dict(
    ol='501.25', rh='567.51', sh='761.10', rl='480.61', rl1='481.75', Rst='946.58', gamma='58.69', delta='62.01'))
pruefe(rechne(2, 0, 1, alpha=71, beta=72, b=10, f=35, gabel=30, **bsp), dict(
    rh='463.67', c='466.78', vl='601.99', hl='412.47', sl='81.69', rl='502.31', rl1='500.88', Rst='1014.47'))
for kg, v in [(1550, '80'), (1600, '80'), (1755, '111'), (1900, '140'), (1950, '140'), (1758, '112')]:
    assert rechne(5, 0, 1, kg, 650, 860, 450, 440, 400, 71, 72, 10, 35, 0)['vorbau'] == v

# Initial dealer parameters per group and riding style: f, b, alpha, beta.
PARAM = {
    'Rennrad': [(80, 42, 74, 73), (80, 42, 73.5, 73), (80, 42, 73.5, 73)],
    'andere': [(35, 10, 71, 72), (35, 10, 72, 73), (35, 10, 73, 74)],
}
GABEL = {2: 30, 3: 45}
# One rider per riding style; the kind lengthens leg and arm a little so no
# two rows share a rider.
FAHRER = [
    dict(geschlecht=1, KG=1800, Arm=651, Unterarm=350, IB=862, OS=452, US=438, Rumpf=600, SB=403),
    dict(geschlecht=0, KG=1655, Arm=598, Unterarm=320, IB=781, OS=410, US=405, Rumpf=545, SB=371),
    dict(geschlecht=1, KG=1874, Arm=702, Unterarm=371, IB=915, OS=488, US=472, Rumpf=640, SB=437),
]

def zeilen(mut=None):
    aus = []
    for art in range(6):
        for stil in range(3):
            p = FAHRER[stil]
            f, b, a, be = PARAM['Rennrad' if art == 0 else 'andere'][stil]
            IB = p['IB'] + 3 * art
            Arm = p['Arm'] + art
            r = rechne(art, stil, p['geschlecht'], p['KG'], Arm, IB, p['OS'], p['US'], p['SB'],
                       a, be, b, f, GABEL.get(art, 0), mut)
            aus.append((art, stil, dict(p, IB=IB, Arm=Arm), (f, b, a, be, GABEL.get(art, 0)), r))
    return aus

def cpp_zeilen():
    artname = ['Rennrad', 'Hardtail MTB', 'MTB Federgabel', 'Fullsuspension MTB', 'Sport-Tourenbike', 'Trekkingrad']
    stilname = ['Profi', 'Hobby', 'gelegentlich']
    def z(v):
        return ('%g' % v)
    for art, stil, p, (f, b, a, be, g), r in zeilen():
        masse = ', '.join(z(p[k]) for k in ['KG', 'Arm', 'Unterarm', 'IB', 'OS', 'US', 'Rumpf', 'SB'])
        print('        QTest::newRow("%s, %s") << fahrer(%d, %d, %d, {%s}, {%s, %s, %s, %s, %s})'
              % (artname[art], stilname[stil], art, stil, p['geschlecht'], masse, z(f), z(b), z(a), z(be), z(g)))
        t = ' '.join('%s=%s' % (k, r[k]) for k in REIHE)
        teile = t.split(' ')
        print('            << u"%s "' % ' '.join(teile[:10]))
        print('               "%s"_s;' % ' '.join(teile[10:]))


if __name__ == '__main__':
    import sys
    basis = zeilen()
    for mut in ['trekking_kvl', 'fullsus_faktor', 'gabel_art3', 'hobby', 'sh_faktor', 'rl_aus_ol']:
        anders = sum(1 for x, y in zip(basis, zeilen(mut)) if x[4] != y[4])
        print('# %s: %d Zeilen anders' % (mut, anders), file=sys.stderr)
        assert anders > 0, mut
    cpp_zeilen()
