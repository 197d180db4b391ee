// The Score button's explanation of how a score is made up, with lines on
// the computer's board joining each scored peg of its latest guess to the
// peg of the player's code it matched.
#pragma once

// MessageScoreExplained: the rule in words the first three times of a run, then a
// single "Click to resume" line.
void ShowScoreExplanation();

// MessageNoScoreYet: there is no score to explain yet.
void ShowNoScoreYet();

// The lines of every pair of MatchPairs, drawn in exclusive-or: a thick solid
// line for an exact match, a thin dotted one for a right colour in a wrong
// hole. The same call again removes them.
void DrawMatchLines();
