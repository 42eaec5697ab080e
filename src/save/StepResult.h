#pragma once
// What one call of a time-sliced save or load step did.

enum class StepResult {
    Done,     // the step has finished
    Pending,  // the time slice ran out; call again next frame
    Failed,   // a write or a store failed; the trace log says why
};
