"""The invented placeholder names of the generated name lists: syllables drawn from a fixed
sequence, so that a list comes out the same on every machine and Python version."""

ONSETS = ["B", "D", "F", "G", "K", "L", "M", "N", "P", "R", "S", "T", "V", "Z", "Br", "Dr", "Kl", "Tr", "Vr", "Sk"]
VOWELS = ["a", "e", "i", "o", "u", "ae", "io", "ou"]
CODAS = ["", "n", "r", "l", "s", "th", "x", "nd", "rk", "v"]


class Sequence:
    """A small linear congruential generator, so the list never depends on a library's random module."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return (self.state >> 8) % bound


def syllable(seq):
    return ONSETS[seq.next(len(ONSETS))] + VOWELS[seq.next(len(VOWELS))] + CODAS[seq.next(len(CODAS))]


def word(seq, count):
    text = "".join(syllable(seq) for _ in range(count))
    return text[0].upper() + text[1:].lower()
