import com.brenik.managers 1.0

// Defers calls: after a time, or after the events already queued
// (delayFunctionCall, callAfterProcessEventQueue).
DeferredCalls {
}
