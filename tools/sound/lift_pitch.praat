# Lifts the pitch contour of a spoken exclamation: every pitch point moves by RAISE semitones and
# its distance from the median (in semitones) is multiplied by WIDEN, so a flat reading gets the
# rise and fall of an excited one. Praat's overlap-add resynthesis moves the pitch and keeps the
# formants, so the voice stays the speaker's own rather than sped up.
# Usage: praat --run lift_pitch.praat IN.wav OUT.wav RAISE WIDEN
form Lift the pitch of an exclamation
    sentence inFile
    sentence outFile
    real raise 4
    real widen 2
endform
sound = Read from file: inFile$
pitch = To Pitch: 0, 75, 600
median = Get quantile: 0, 0, 0.5, "Hertz"
if median = undefined
    exitScript: "no voiced sound in ", inFile$
endif
selectObject: sound
manipulation = To Manipulation: 0.01, 75, 600
tier = Extract pitch tier
Formula: "median * 2 ^ ((raise + widen * 12 * log2 (self / median)) / 12)"
selectObject: manipulation
plusObject: tier
Replace pitch tier
selectObject: manipulation
lifted = Get resynthesis (overlap-add)
Save as WAV file: outFile$
