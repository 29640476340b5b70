// SyncQueue: keeps at most one asynchronous copy of the persistent folder to the browser's
// storage in flight. A request while one runs is remembered, and any number of such requests
// fold into one more copy once the running one ends, so the last save always reaches storage.
// Plain bookkeeping; the web backend starts and finishes the copies. Main thread only.
#pragma once

namespace engine {

class SyncQueue {
  public:
    // A save happened. True: start a copy now; false: one runs and the next is queued.
    bool Request() {
        if (busy_) {
            queued_ = true;
            return false;
        }
        busy_ = true;
        ++started_;
        return true;
    }
    // The running copy ended. True: start the queued one now.
    bool Finish() {
        if (!busy_) return false;
        if (!queued_) {
            busy_ = false;
            return false;
        }
        queued_ = false;
        ++started_;
        return true;
    }
    bool busy() const { return busy_; }
    bool queued() const { return queued_; }
    // Copies started so far.
    int started() const { return started_; }

  private:
    bool busy_ = false;
    bool queued_ = false;
    int started_ = 0;
};

}  // namespace engine
