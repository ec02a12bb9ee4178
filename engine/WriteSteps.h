// WriteSteps: the moments at which the player's data reach the disk (a
// statement or commit of the store, a file written, synced or renamed) are
// counted, so that a crash test can end the process with SIGKILL at a chosen
// one and then check what the data folder holds. Without a limit set, a step
// only counts.
#pragma once

namespace engine {

// One step; the process kills itself with SIGKILL when this is the step set
// by killAtWriteStep.
void writeStep();
// Arms the kill at step n (1 = the first); 0 disarms.
void killAtWriteStep(long n);
// Steps so far in this process.
long writeStepCount();

// Called after every step from then on (null: nobody). A host that must copy
// the data folder elsewhere once it changed (a browser's host puts it in the
// page's persistent storage) listens here; the call must be quick and must
// not write the player's data itself.
void setWriteStepListener(void (*listener)());

}  // namespace engine
