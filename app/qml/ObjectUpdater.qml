import com.brenik.managers 1.0

// The update queue of the main window: every change of an existing task,
// project, folder or context goes through it, and waits while a
// synchronisation runs, to be written when it ends (updateTask, removeTask,
// completeRepeatedTask, updateProject, removeProject, updateContext,
// removeContext, commit).
UpdateQueue {
    taskHandler: TaskHandler
    projectHandler: ProjectHandler
    contextHandler: ContextHandler
    repeatedTaskHelper: RepeatedTaskHelper
    notifications: NotificationManager
    syncManager: SyncManager
    store: DatabaseHandler
}
