# Prints the pitch of a recording's voiced parts: median, 5th and 95th percentile in Hz, and the
# range between those two percentiles in semitones (the percentiles keep a stray octave jump of the
# tracker out of the range).
# Usage: praat --run pitch_range.praat IN.wav
form Pitch range
    sentence inFile
endform
sound = Read from file: inFile$
pitch = To Pitch: 0, 75, 600
median = Get quantile: 0, 0, 0.5, "Hertz"
low = Get quantile: 0, 0, 0.05, "Hertz"
high = Get quantile: 0, 0, 0.95, "Hertz"
writeInfoLine: fixed$ (median, 1), " ", fixed$ (low, 1), " ", fixed$ (high, 1), " ", fixed$ (12 * log2 (high / low), 2)
