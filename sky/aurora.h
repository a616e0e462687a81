// The aurora's timetable: how strongly it shows at a sky time (13 s every 76 s from 21 s) and
// the seed that shapes its curtains. The sky-light pass draws it from these two numbers.
#pragma once

namespace podem {

// 0 … 1; rises and falls over each aurora, 0 between them and for t ≤ 0.
double auroraPresence(double t);

// 0 … 40, fixed for each aurora (that of the first before it begins).
double auroraSeed(double t);

}  // namespace podem
