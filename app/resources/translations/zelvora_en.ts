<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DateEditing</name>
    <message>
        <source>Save Error</source>
        <translation>Save Error</translation>
    </message>
    <message>
        <source>Due Date can&apos;t be earlier than Start Date. Please correct the dates.</source>
        <translation>Due Date can&apos;t be earlier than Start Date. Please correct the dates.</translation>
    </message>
</context>
<context>
    <name>ICloudCalendar</name>
    <message>
        <source>The system calendar could not be reached.</source>
        <translation>The system calendar could not be reached.</translation>
    </message>
    <message>
        <source>The system calendar did not answer in time.</source>
        <translation>The system calendar did not answer in time.</translation>
    </message>
    <message>
        <source>The events of the system calendar could not be read.</source>
        <translation>The events of the system calendar could not be read.</translation>
    </message>
    <message>
        <source>The system calendar does not answer. Please try again later.</source>
        <translation>The system calendar does not answer. Please try again later.</translation>
    </message>
    <message>
        <source>The system calendar cannot be used: %1</source>
        <translation>The system calendar cannot be used: %1</translation>
    </message>
</context>
<context>
    <name>EdsCalendarStore</name>
    <message>
        <source>The calendar &quot;%1&quot; is read-only.</source>
        <translation>The calendar &quot;%1&quot; is read-only.</translation>
    </message>
    <message>
        <source>There is no default calendar.</source>
        <translation>There is no default calendar.</translation>
    </message>
</context>
<context>
    <name>CalendarManager</name>
    <message>
        <source>The calendar could not be prepared for the export.</source>
        <translation>The calendar could not be prepared for the export.</translation>
    </message>
    <message>
        <source>This calendar service is not available in this build.</source>
        <translation>This calendar service is not available in this build.</translation>
    </message>
</context>
<context>
    <name>MemoRow</name>
    <message>
        <source>Input memo text</source>
        <translation>Input memo text</translation>
    </message>
</context>
<context>
    <name>OAuth2Calendar</name>
    <message>
        <source>The sign-in server did not answer in time. Please try again later.</source>
        <translation>The sign-in server did not answer in time. Please try again later.</translation>
    </message>
    <message>
        <source>The link to the calendar could not be read from the desktop&apos;s password store.</source>
        <translation>The link to the calendar could not be read from the desktop&apos;s password store.</translation>
    </message>
    <message>
        <source>The calendar service no longer accepts the link. Please link your account again.</source>
        <translation>The calendar service no longer accepts the link. Please link your account again.</translation>
    </message>
    <message>
        <source>The sign-in server did not answer in time.</source>
        <translation>The sign-in server did not answer in time.</translation>
    </message>
    <message>
        <source>The sign-in server could not renew the access to the calendar.</source>
        <translation>The sign-in server could not renew the access to the calendar.</translation>
    </message>
    <message>
        <source>The calendar service did not answer in time.</source>
        <translation>The calendar service did not answer in time.</translation>
    </message>
    <message>
        <source>The calendar service asked Zelvora to wait before sending more.</source>
        <translation>The calendar service asked Zelvora to wait before sending more.</translation>
    </message>
    <message>
        <source>The calendar service refused the renewed access.</source>
        <translation>The calendar service refused the renewed access.</translation>
    </message>
    <message>
        <source>The calendar service could not be reached: %1</source>
        <translation>The calendar service could not be reached: %1</translation>
    </message>
    <message>
        <source>Zelvora has received the answer of the sign-in. You can close this page.</source>
        <translation>Zelvora has received the answer of the sign-in. You can close this page.</translation>
    </message>
    <message>
        <source>Unable to get your profile details. Try again or contact the application&apos;s support team for more information</source>
        <translation>Unable to get your profile details. Try again or contact the application&apos;s support team for more information</translation>
    </message>
    <message>
        <source>The calendar service did not allow Zelvora to keep the link. Try to sign in again.</source>
        <translation>The calendar service did not allow Zelvora to keep the link. Try to sign in again.</translation>
    </message>
    <message>
        <source>Unable to keep the link to the calendar: the desktop&apos;s password store is not available.</source>
        <translation>Unable to keep the link to the calendar: the desktop&apos;s password store is not available.</translation>
    </message>
    <message>
        <source>Unable to start the sign-in: another program uses the port Zelvora listens on for the answer.</source>
        <translation>Unable to start the sign-in: another program uses the port Zelvora listens on for the answer.</translation>
    </message>
</context>
<context>
    <name>AppUpdater</name>
    <message>
        <source>Unable to save downloaded file. Contact the application&apos;s support team for more information.</source>
        <translation>Unable to save downloaded file. Contact the application&apos;s support team for more information.</translation>
    </message>
    <message>
        <source>Unable to launch downloaded file. Contact the application&apos;s support team for more information.</source>
        <translation>Unable to launch downloaded file. Contact the application&apos;s support team for more information.</translation>
    </message>
    <message>
        <source>The downloaded installer is not the one the update server offered, so it was deleted. Please try again later.</source>
        <translation>The downloaded installer is not the one the update server offered, so it was deleted. Please try again later.</translation>
    </message>
</context>
<context>
    <name>DatabaseHandler</name>
    <message>
        <source>The disk is full. Free some space on it and try again.</source>
        <translation>The disk is full. Free some space on it and try again.</translation>
    </message>
    <message>
        <source>The database file is read-only. Allow writing to it and try again.</source>
        <translation>The database file is read-only. Allow writing to it and try again.</translation>
    </message>
    <message>
        <source>The database is in use by another program. Wait a moment and try again.</source>
        <translation>The database is in use by another program. Wait a moment and try again.</translation>
    </message>
    <message>
        <source>The folder that holds the database cannot be written to. Allow writing to it and try again.</source>
        <translation>The folder that holds the database cannot be written to. Allow writing to it and try again.</translation>
    </message>
    <message>
        <source>The database file is damaged, so the change could not be saved. Zelvora checks the file now and tells you what can be done.</source>
        <translation>The database file is damaged, so the change could not be saved. Zelvora checks the file now and tells you what can be done.</translation>
    </message>
    <message>
        <source>The data file %1 was removed or replaced while Zelvora was running, so the change could not be saved. Your records are still in Zelvora: save them into a new file when Zelvora offers it (it asks again when you quit).</source>
        <translation>The data file %1 was removed or replaced while Zelvora was running, so the change could not be saved. Your records are still in Zelvora: save them into a new file when Zelvora offers it (it asks again when you quit).</translation>
    </message>
    <message>
        <source>The change could not be saved.</source>
        <translation>The change could not be saved.</translation>
    </message>
    <message>
        <source>The change could not be saved: %1</source>
        <translation>The change could not be saved: %1</translation>
    </message>
    <message>
        <source>The database file %1 does not exist. Start Zelvora again to create a new one.</source>
        <translation>The database file %1 does not exist. Start Zelvora again to create a new one.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file. Move the folder away, then start Zelvora again.</source>
        <translation>%1 is a folder, not a database file. Move the folder away, then start Zelvora again.</translation>
    </message>
    <message>
        <source>The database file %1 is empty. Put back a copy from your backup, or move the file away to start with a new database.</source>
        <translation>The database file %1 is empty. Put back a copy from your backup, or move the file away to start with a new database.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read: %2. Allow reading it, then start Zelvora again.</source>
        <translation>The database file %1 cannot be read: %2. Allow reading it, then start Zelvora again.</translation>
    </message>
    <message>
        <source>%1 is not a task database. Put back a copy from your backup, or move the file away to start with a new database.</source>
        <translation>%1 is not a task database. Put back a copy from your backup, or move the file away to start with a new database.</translation>
    </message>
    <message>
        <source>The database file %1 is damaged: %2. Put back a copy from your backup, or move the file away to start with a new database.</source>
        <translation>The database file %1 is damaged: %2. Put back a copy from your backup, or move the file away to start with a new database.</translation>
    </message>
    <message>
        <source>The database file %1 is locked by another program. Close that program, then start Zelvora again.</source>
        <translation>The database file %1 is locked by another program. Close that program, then start Zelvora again.</translation>
    </message>
    <message>
        <source>The database file %1 is read-only, so nothing could be saved. Allow writing to it, then start Zelvora again.</source>
        <translation>The database file %1 is read-only, so nothing could be saved. Allow writing to it, then start Zelvora again.</translation>
    </message>
    <message>
        <source>The folder %1 that holds the database cannot be used: %2. Make it a folder you can write to, then start Zelvora again.</source>
        <translation>The folder %1 that holds the database cannot be used: %2. Make it a folder you can write to, then start Zelvora again.</translation>
    </message>
    <message>
        <source>There is no space on the disk for the database file %1. Free some space, then start Zelvora again.</source>
        <translation>There is no space on the disk for the database file %1. Free some space, then start Zelvora again.</translation>
    </message>
    <message>
        <source>The database file %1 is a link to %2, which does not exist. Connect the disk that holds it, or remove the link to start with a new database.</source>
        <translation>The database file %1 is a link to %2, which does not exist. Connect the disk that holds it, or remove the link to start with a new database.</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>it does not exist</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>it is not a folder</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>it is read-only</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>its structure check failed</source>
        <translation>its structure check failed</translation>
    </message>
</context>
<context>
    <name>LocalSocketPath</name>
    <message>
        <source>Unable to read the socket folder %1: %2</source>
        <translation>Unable to read the socket folder %1: %2</translation>
    </message>
    <message>
        <source>Unable to create the socket folder %1: %2</source>
        <translation>Unable to create the socket folder %1: %2</translation>
    </message>
    <message>
        <source>The socket folder %1 is a symbolic link.</source>
        <translation>The socket folder %1 is a symbolic link.</translation>
    </message>
    <message>
        <source>The socket folder %1 is not a folder.</source>
        <translation>The socket folder %1 is not a folder.</translation>
    </message>
    <message>
        <source>The socket folder %1 belongs to another user.</source>
        <translation>The socket folder %1 belongs to another user.</translation>
    </message>
    <message>
        <source>Other users can write into the socket folder %1.</source>
        <translation>Other users can write into the socket folder %1.</translation>
    </message>
    <message>
        <source>The socket folder %1 is shared with other users.</source>
        <translation>The socket folder %1 is shared with other users.</translation>
    </message>
    <message>
        <source>Unable to restrict the socket folder %1: %2</source>
        <translation>Unable to restrict the socket folder %1: %2</translation>
    </message>
</context>
<context>
    <name>ProjectHandler</name>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>One Step Actions</source>
        <translation>One Step Actions</translation>
    </message>
</context>
<context>
    <name>ProxyAuthDialog</name>
    <message>
        <source>Authentication Required</source>
        <translation>Authentication Required</translation>
    </message>
    <message>
        <source>Connect to proxy %1 using:</source>
        <translation>Connect to proxy %1 using:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Username:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Remember my password</source>
        <translation>Remember my password</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>No context</source>
        <translation>No context</translation>
    </message>
    <message>
        <source>No folder</source>
        <translation>No folder</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>One Step Actions</source>
        <translation>One Step Actions</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 minutes</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 hours</translation>
    </message>
    <message>
        <source>3 hours</source>
        <translation>3 hours</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>2 days</source>
        <translation>2 days</translation>
    </message>
    <message>
        <source>Task is active</source>
        <translation>Task is active</translation>
    </message>
    <message>
        <source>Task is overdue</source>
        <translation>Task is overdue</translation>
    </message>
    <message>
        <source>%1 before start</source>
        <translation>%1 before start</translation>
    </message>
    <message>
        <source>%1 before deadline</source>
        <translation>%1 before deadline</translation>
    </message>
    <message>
        <source>Don&apos;t forget about this task</source>
        <translation>Don&apos;t forget about this task</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Change Password Error</source>
        <translation>Change Password Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Login Error</source>
        <translation>Login Error</translation>
    </message>
    <message>
        <source>Registration Error</source>
        <translation>Registration Error</translation>
    </message>
    <message>
        <source>Internal Server Error</source>
        <translation>Internal Server Error</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Application Error</translation>
    </message>
    <message>
        <source>Sync Service Error</source>
        <translation>Sync Service Error</translation>
    </message>
    <message>
        <source>Sync Error</source>
        <translation>Sync Error</translation>
    </message>
    <message>
        <source>Your current password is incorrect, please check.</source>
        <translation>Your current password is incorrect, please check.</translation>
    </message>
    <message>
        <source>The app version you are using is too old. In order to perform sync, please update the app.</source>
        <translation>The app version you are using is too old. In order to perform sync, please update the app.</translation>
    </message>
    <message>
        <source>The email you have entered does not belong to any account.</source>
        <translation>The email you have entered does not belong to any account.</translation>
    </message>
    <message>
        <source>The password you have entered is incorrect.</source>
        <translation>The password you have entered is incorrect.</translation>
    </message>
    <message>
        <source>A user with this email already exists.</source>
        <translation>A user with this email already exists.</translation>
    </message>
    <message>
        <source>We are sorry. The server encountered an internal error and was unable to complete your request. Please try again.</source>
        <translation>We are sorry. The server encountered an internal error and was unable to complete your request. Please try again.</translation>
    </message>
    <message>
        <source>Unknown error occurred during logout. Contact the application&apos;s support team for more information.</source>
        <translation>Unknown error occurred during logout. Contact the application&apos;s support team for more information.</translation>
    </message>
    <message>
        <source>Internal sync error. Contact the application&apos;s support team for more information.</source>
        <translation>Internal sync error. Contact the application&apos;s support team for more information.</translation>
    </message>
    <message>
        <source>There was an issue during the sync. Please let us know about it. Error code: %1</source>
        <translation>There was an issue during the sync. Please let us know about it. Error code: %1</translation>
    </message>
    <message>
        <source>Active tasks:</source>
        <translation>Active tasks:</translation>
    </message>
    <message>
        <source>Completed tasks:</source>
        <translation>Completed tasks:</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>Also available:</source>
        <translation>Also available:</translation>
    </message>
    <message>
        <source>Completed:</source>
        <translation>Completed:</translation>
    </message>
</context>
<context>
    <name>GuiManager</name>
    <message>
        <source>Zelvora keeps running to show reminders while its window is closed.</source>
        <translation>Zelvora keeps running to show reminders while its window is closed.</translation>
    </message>
</context>
<context>
    <name>QuitControls</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Show</translation>
    </message>
</context>
<context>
    <name>RowDates</name>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Yesterday</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Zelvora is already running but does not answer. Close it and start Zelvora again.</source>
        <translation>Zelvora is already running but does not answer. Close it and start Zelvora again.</translation>
    </message>
    <message>
        <source>Another instance of Zelvora (process %1) uses the data folder but does not answer. Close it and start Zelvora again.</source>
        <translation>Another instance of Zelvora (process %1) uses the data folder but does not answer. Close it and start Zelvora again.</translation>
    </message>
    <message>
        <source>There is no space left on the disk of the data folder %1. Free some space, then start Zelvora again.</source>
        <translation>There is no space left on the disk of the data folder %1. Free some space, then start Zelvora again.</translation>
    </message>
    <message>
        <source>Unable to lock the data folder %1: Zelvora cannot write into it. Make it a folder you can write to, then start Zelvora again.</source>
        <translation>Unable to lock the data folder %1: Zelvora cannot write into it. Make it a folder you can write to, then start Zelvora again.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Unable to create the data folder %1.</source>
        <translation>Unable to create the data folder %1.</translation>
    </message>
    <message>
        <source>Zelvora</source>
        <translation>Zelvora</translation>
    </message>
</context>
<context>
    <name>UnsavedTyping</name>
    <message>
        <source>Quit Zelvora</source>
        <translation>Quit Zelvora</translation>
    </message>
    <message>
        <source>Your typing has not been saved yet. Save it before quitting?</source>
        <translation>Your typing has not been saved yet. Save it before quitting?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Don&apos;t Save</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Save to New File</source>
        <translation>Save to New File</translation>
    </message>
    <message>
        <source>Save and Quit</source>
        <translation>Save and Quit</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Quit Without Saving</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Repair</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>Contexts</source>
        <translation>Contexts</translation>
    </message>
    <message>
        <source>Daily Plan</source>
        <translation>Daily Plan</translation>
    </message>
    <message>
        <source>Last synced: %1</source>
        <translation>Last synced: %1</translation>
    </message>
    <message>
        <source>Last synced: today %1</source>
        <translation>Last synced: today %1</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Sync hasn&apos;t been performed yet</source>
        <translation>Sync hasn&apos;t been performed yet</translation>
    </message>
    <message>
        <source>Synchronizing... %1%</source>
        <translation>Synchronizing... %1%</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>Zelvora</source>
        <translation>Zelvora</translation>
    </message>
</context>
<context>
    <name>ContentArea</name>
    <message>
        <source>Print Error</source>
        <translation>Print Error</translation>
    </message>
    <message>
        <source>No printers were found.</source>
        <translation>No printers were found.</translation>
    </message>
</context>
<context>
    <name>WindowStart</name>
    <message>
        <source>Database Error</source>
        <translation>Database Error</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Application Error</translation>
    </message>
    <message>
        <source>Unable to deploy database. Please contact the application&apos;s support team for more information. The application will be closed.</source>
        <translation>Unable to deploy database. Please contact the application&apos;s support team for more information. The application will be closed.</translation>
    </message>
    <message>
        <source>Unable to start application. Please contact the application&apos;s support team for more information. The application will be closed.</source>
        <translation>Unable to start application. Please contact the application&apos;s support team for more information. The application will be closed.</translation>
    </message>
</context>
<context>
    <name>MainMenuBar</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Recent Projects</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Go to</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Close Zelvora</source>
        <translation>Close Zelvora</translation>
    </message>
    <message>
        <source>Open Zelvora</source>
        <translation>Open Zelvora</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>About Zelvora</source>
        <translation>About Zelvora</translation>
    </message>
    <message>
        <source>Check Updates</source>
        <translation>Check Updates</translation>
    </message>
    <message>
        <source>Go to Website</source>
        <translation>Go to Website</translation>
    </message>
    <message>
        <source>Report an Error...</source>
        <translation>Report an Error...</translation>
    </message>
    <message>
        <source>Zelvora for Linux v%1</source>
        <translation>Zelvora for Linux v%1</translation>
    </message>
    <message>
        <source>Our blog</source>
        <translation>Our blog</translation>
    </message>
    <message>
        <source>Zelvora on VK</source>
        <translation>Zelvora on VK</translation>
    </message>
    <message>
        <source>Zelvora on Facebook</source>
        <translation>Zelvora on Facebook</translation>
    </message>
    <message>
        <source>Zelvora on Twitter</source>
        <translation>Zelvora on Twitter</translation>
    </message>
    <message>
        <source>Subscribe to our news</source>
        <translation>Subscribe to our news</translation>
    </message>
</context>
<context>
    <name>MainActions</name>
    <message>
        <source>Add Task to Zelvo Box...</source>
        <translation>Add Task to Zelvo Box...</translation>
    </message>
    <message>
        <source>Add New Task...</source>
        <translation>Add New Task...</translation>
    </message>
    <message>
        <source>Add New Project...</source>
        <translation>Add New Project...</translation>
    </message>
    <message>
        <source>Add New Folder...</source>
        <translation>Add New Folder...</translation>
    </message>
    <message>
        <source>Add New Context...</source>
        <translation>Add New Context...</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Delete Selected Object</source>
        <translation>Delete Selected Object</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>Daily Plan</source>
        <translation>Daily Plan</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Contexts</source>
        <translation>Contexts</translation>
    </message>
    <message>
        <source>Show/Hide Object Properties</source>
        <translation>Show/Hide Object Properties</translation>
    </message>
    <message>
        <source>Hide Navigation Panel</source>
        <translation>Hide Navigation Panel</translation>
    </message>
    <message>
        <source>Show Navigation Panel</source>
        <translation>Show Navigation Panel</translation>
    </message>
    <message>
        <source>Show/Hide Object Description</source>
        <translation>Show/Hide Object Description</translation>
    </message>
</context>
<context>
    <name>ProjectAddMenu</name>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Task</translation>
    </message>
</context>
<context>
    <name>ContextAddMenu</name>
    <message>
        <source>Context</source>
        <translation>Context</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Task</translation>
    </message>
</context>
<context>
    <name>CountTexts</name>
    <message numerus="yes">
        <source>%n folder(s)</source>
        <translation>
            <numerusform>%n folder</numerusform>
            <numerusform>%n folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n project(s)</source>
        <translation>
            <numerusform>%n project</numerusform>
            <numerusform>%n projects</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n context(s)</source>
        <translation>
            <numerusform>%n context</numerusform>
            <numerusform>%n contexts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>No projects</source>
        <translation>No projects</translation>
    </message>
    <message>
        <source>No tasks</source>
        <translation>No tasks</translation>
    </message>
</context>
<context>
    <name>RowRules</name>
    <message>
        <source>Delete Task</source>
        <translation>Delete Task</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Delete Project</translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation>Delete Folder</translation>
    </message>
    <message>
        <source>Delete Context</source>
        <translation>Delete Context</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this task?</source>
        <translation>Are you sure you want to delete this task?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this project and all of its tasks?</source>
        <translation>Are you sure you want to delete this project and all of its tasks?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this folder and all of its content?</source>
        <translation>Are you sure you want to delete this folder and all of its content?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this context?</source>
        <translation>Are you sure you want to delete this context?</translation>
    </message>
    <message>
        <source>This operation will remove all instances of this repetitive task from all dates. Are you sure you want to proceed?</source>
        <translation>This operation will remove all instances of this repetitive task from all dates. Are you sure you want to proceed?</translation>
    </message>
    <message>
        <source>Delete objects</source>
        <translation>Delete objects</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all these objects?</source>
        <translation>Are you sure you want to delete all these objects?</translation>
    </message>
</context>
<context>
    <name>TaskListDelegate</name>
    <message>
        <source>Input task name</source>
        <translation>Input task name</translation>
    </message>
    <message>
        <source>start date:</source>
        <translation>start date:</translation>
    </message>
    <message>
        <source>due date:</source>
        <translation>due date:</translation>
    </message>
    <message>
        <source>Mark as not complete</source>
        <translation>Mark as not complete</translation>
    </message>
    <message>
        <source>Mark as completed</source>
        <translation>Mark as completed</translation>
    </message>
    <message>
        <source>Go to this project</source>
        <translation>Go to this project</translation>
    </message>
    <message>
        <source>Go to this context</source>
        <translation>Go to this context</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Edit Task</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Delete selected items</translation>
    </message>
    <message>
        <source>Delete Task</source>
        <translation>Delete Task</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>ProjectListDelegate</name>
    <message>
        <source>start date:</source>
        <translation>start date:</translation>
    </message>
    <message>
        <source>due date:</source>
        <translation>due date:</translation>
    </message>
    <message>
        <source>Mark as not complete</source>
        <translation>Mark as not complete</translation>
    </message>
    <message>
        <source>Mark as completed</source>
        <translation>Mark as completed</translation>
    </message>
    <message>
        <source>Add a task to this project</source>
        <translation>Add a task to this project</translation>
    </message>
    <message>
        <source>Edit Project</source>
        <translation>Edit Project</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Delete selected items</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Delete Project</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>FolderListDelegate</name>
    <message>
        <source>Add a project to this folder</source>
        <translation>Add a project to this folder</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Edit Folder</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Delete selected items</translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation>Delete Folder</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>ContextListDelegate</name>
    <message>
        <source>Add a task to this context</source>
        <translation>Add a task to this context</translation>
    </message>
    <message>
        <source>Edit Context</source>
        <translation>Edit Context</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Delete selected items</translation>
    </message>
    <message>
        <source>Delete Context</source>
        <translation>Delete Context</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>StyledTextArea</name>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>ObjectLabel</name>
    <message>
        <source>No folder</source>
        <translation>No folder</translation>
    </message>
    <message>
        <source>No context</source>
        <translation>No context</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>One Step Actions</source>
        <translation>One Step Actions</translation>
    </message>
</context>
<context>
    <name>MessagePopup</name>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SearchTextField</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>EditItemHeader</name>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ContextsPage</name>
    <message>
        <source>Contexts are basically tags you can use to group tasks from different projects by place, tools and other attributes.</source>
        <translation>Contexts are basically tags you can use to group tasks from different projects by place, tools and other attributes.</translation>
    </message>
    <message>
        <source>We added some sample contexts for your convenience but please feel free to create your own using the + button.</source>
        <translation>We added some sample contexts for your convenience but please feel free to create your own using the + button.</translation>
    </message>
    <message>
        <source>Delete Context</source>
        <translation>Delete Context</translation>
    </message>
    <message>
        <source>Paste error</source>
        <translation>Paste error</translation>
    </message>
    <message>
        <source>One can paste only tasks or contexts into this list.</source>
        <translation>One can paste only tasks or contexts into this list.</translation>
    </message>
    <message>
        <source>Context '%1'</source>
        <translation>Context '%1'</translation>
    </message>
    <message>
        <source>Press + to add a task</source>
        <translation>Press + to add a task</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Contexts</source>
        <translation>Contexts</translation>
    </message>
    <message>
        <source>No context</source>
        <translation>No context</translation>
    </message>
    <message>
        <source>Add a task to this context</source>
        <translation>Add a task to this context</translation>
    </message>
    <message>
        <source>Edit Context</source>
        <translation>Edit Context</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Our recommendations on using Contexts:</source>
        <translation>Our recommendations on using Contexts:</translation>
    </message>
    <message>
        <source>Press + to add a task to this Context</source>
        <translation>Press + to add a task to this Context</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Add Task</translation>
    </message>
    <message>
        <source>Add Context</source>
        <translation>Add Context</translation>
    </message>
    <message>
        <source>Export the list to PDF</source>
        <translation>Export the list to PDF</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
</context>
<context>
    <name>DailyPlanPage</name>
    <message>
        <source>Daily Plan</source>
        <translation>Daily Plan</translation>
    </message>
    <message>
        <source>Tasks for</source>
        <translation>Tasks for</translation>
    </message>
    <message>
        <source>Press + to add a task to this date</source>
        <translation>Press + to add a task to this date</translation>
    </message>
    <message>
        <source>Also available</source>
        <translation>Also available</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Here you will find your daily task lists</source>
        <translation>Here you will find your daily task lists</translation>
    </message>
    <message>
        <source>No tasks for this day yet</source>
        <translation>No tasks for this day yet</translation>
    </message>
    <message>
        <source>Press + to add a task for Today</source>
        <translation>Press + to add a task for Today</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Add Task</translation>
    </message>
    <message>
        <source>Export the list to PDF</source>
        <translation>Export the list to PDF</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Quick Date Selection</source>
        <translation>Quick Date Selection</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Tomorrow</translation>
    </message>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MethodPage</name>
    <message>
        <source>Method</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Basics</source>
        <translation>Basics</translation>
    </message>
    <message>
        <source>Articles</source>
        <translation>Articles</translation>
    </message>
    <message>
        <source>Books</source>
        <translation>Books</translation>
    </message>
</context>
<context>
    <name>ProjectsPage</name>
    <message>
        <source>Delete Folder</source>
        <translation>Delete Folder</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Delete Project</translation>
    </message>
    <message>
        <source>Paste error</source>
        <translation>Paste error</translation>
    </message>
    <message>
        <source>One can paste only tasks into this list.</source>
        <translation>One can paste only tasks into this list.</translation>
    </message>
    <message>
        <source>One can paste only folders or projects into this list.</source>
        <translation>One can paste only folders or projects into this list.</translation>
    </message>
    <message>
        <source>Project '%1'</source>
        <translation>Project '%1'</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Add Task</translation>
    </message>
    <message>
        <source>Export the list to PDF</source>
        <translation>Export the list to PDF</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Add Folder</translation>
    </message>
    <message>
        <source>Add Project</source>
        <translation>Add Project</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Add a project to this folder</source>
        <translation>Add a project to this folder</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Edit Folder</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Mark as completed</source>
        <translation>Mark as completed</translation>
    </message>
    <message>
        <source>Add a task to this project</source>
        <translation>Add a task to this project</translation>
    </message>
    <message>
        <source>Edit Project</source>
        <translation>Edit Project</translation>
    </message>
    <message>
        <source>Here you can group your Projects. A Project is a particular outcome (goal) and a set of tasks you need to complete to achieve it</source>
        <translation>Here you can group your Projects. A Project is a particular outcome (goal) and a set of tasks you need to complete to achieve it</translation>
    </message>
    <message>
        <source>1-step actions is a system list that contains all the tasks that don't have a parent Project yet</source>
        <translation>1-step actions is a system list that contains all the tasks that don't have a parent Project yet</translation>
    </message>
    <message>
        <source>Our recommendations on using Projects:</source>
        <translation>Our recommendations on using Projects:</translation>
    </message>
    <message>
        <source>This is the main section where you manage your task lists (aka Projects).</source>
        <translation>This is the main section where you manage your task lists (aka Projects).</translation>
    </message>
    <message>
        <source>Use folders to group them by category.</source>
        <translation>Use folders to group them by category.</translation>
    </message>
    <message>
        <source>For your convenience we created 3 sample folders but don't hesitate to create your own using the + button</source>
        <translation>For your convenience we created 3 sample folders but don't hesitate to create your own using the + button</translation>
    </message>
</context>
<context>
    <name>SearchPage</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>No items found</source>
        <translation>No items found</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Calendar setup</source>
        <translation>Calendar setup</translation>
    </message>
    <message>
        <source>App passcode</source>
        <translation>App passcode</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>App language</translation>
    </message>
</context>
<context>
    <name>ZelvoBoxPage</name>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>Press + to add a task</source>
        <translation>Press + to add a task</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Zelvo Box is a special inbox for incoming tasks, quick notes and spontaneous ideas that appear during the day</source>
        <translation>Zelvo Box is a special inbox for incoming tasks, quick notes and spontaneous ideas that appear during the day</translation>
    </message>
    <message>
        <source>Press + to add a task into Zelvo Box</source>
        <translation>Press + to add a task into Zelvo Box</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Add Task</translation>
    </message>
    <message>
        <source>Export the list to PDF</source>
        <translation>Export the list to PDF</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CheckUpdateWindow</name>
    <message>
        <source>Zelvora Update</source>
        <translation>Zelvora Update</translation>
    </message>
    <message>
        <source>Check Updates</source>
        <translation>Check Updates</translation>
    </message>
    <message>
        <source>Updates are not configured.</source>
        <translation>Updates are not configured.</translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <translation>Checking for updates...</translation>
    </message>
</context>
<context>
    <name>UpdateAvailablePopup</name>
    <message>
        <source>New update</source>
        <translation>New update</translation>
    </message>
    <message>
        <source>Version %1 is available</source>
        <translation>Version %1 is available</translation>
    </message>
    <message>
        <source>Changes:</source>
        <translation>Changes:</translation>
    </message>
    <message>
        <source>Downloading:</source>
        <translation>Downloading:</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
</context>
<context>
    <name>WhatsNewPopup</name>
    <message>
        <source>What&apos;s New</source>
        <translation>What&apos;s New</translation>
    </message>
    <message>
        <source>Ok, sweet!</source>
        <translation>Ok, sweet!</translation>
    </message>
</context>
<context>
    <name>WelcomeWizardPopup</name>
    <message>
        <source>Welcome to Zelvora</source>
        <translation>Welcome to Zelvora</translation>
    </message>
    <message>
        <source>Zelvora is a personal organizer that will help you manage your goals and tasks effectively</source>
        <translation>Zelvora is a personal organizer that will help you manage your goals and tasks effectively</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Choose one or several phrases that 
suit you the most</source>
        <translation>Choose one or several phrases that 
suit you the most</translation>
    </message>
    <message>
        <source>I want to figure out how to organize my goals, tasks and ideas</source>
        <translation>I want to figure out how to organize my goals, tasks and ideas</translation>
    </message>
    <message>
        <source>I want to manage my daily schedule more effectively</source>
        <translation>I want to manage my daily schedule more effectively</translation>
    </message>
    <message>
        <source>I need a more systematic approach to planning my activities</source>
        <translation>I need a more systematic approach to planning my activities</translation>
    </message>
    <message>
        <source>I need a convenient reminders system</source>
        <translation>I need a convenient reminders system</translation>
    </message>
    <message>
        <source>I have a lot of tasks and need to put them in order</source>
        <translation>I have a lot of tasks and need to put them in order</translation>
    </message>
    <message>
        <source>I want to get rid of the feeling that my life is total zelvo</source>
        <translation>I want to get rid of the feeling that my life is total zelvo</translation>
    </message>
    <message>
        <source>I need an organizer that is suitable for the GTD method</source>
        <translation>I need an organizer that is suitable for the GTD method</translation>
    </message>
</context>
<context>
    <name>AboutPopup</name>
    <message>
        <source>Zelvora
for %1</source>
        <translation>Zelvora
for %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Don&apos;t forget to download&lt;br&gt;our mobile app&lt;br&gt;from </source>
        <translation>Don&apos;t forget to download&lt;br&gt;our mobile app&lt;br&gt;from </translation>
    </message>
    <message>
        <source>Privacy policy</source>
        <translation>Privacy policy</translation>
    </message>
</context>
<context>
    <name>ExportHelper</name>
    <message>
        <source>Zelvora: </source>
        <translation>Zelvora: </translation>
    </message>
    <message>
        <source>Sent with Zelvora – task management app for entrepreneurs, startups and creators: </source>
        <translation>Sent with Zelvora – task management app for entrepreneurs, startups and creators: </translation>
    </message>
    <message>
        <source>The rest of the list is left out: it is too long for an e-mail.</source>
        <translation>The rest of the list is left out: it is too long for an e-mail.</translation>
    </message>
    <message>
        <source>Unable to create a directory %1. Please, create it manually and then try again.</source>
        <translation>Unable to create a directory %1. Please, create it manually and then try again.</translation>
    </message>
    <message>
        <source>Zelvora</source>
        <translation>Zelvora</translation>
    </message>
    <message>
        <source>Unable to write the file %1.</source>
        <translation>Unable to write the file %1.</translation>
    </message>
</context>
<context>
    <name>BooksPage</name>
    <message>
        <source>A Week Without Hurry</source>
        <translation>A Week Without Hurry</translation>
    </message>
    <message>
        <source>Small Steps</source>
        <translation>Small Steps</translation>
    </message>
    <message>
        <source>Clear Desk, Clear Head</source>
        <translation>Clear Desk, Clear Head</translation>
    </message>
    <message>
        <source>The Zelvora team</source>
        <translation>The Zelvora team</translation>
    </message>
</context>
<context>
    <name>ArticlesPage</name>
    <message>
        <source>A weekly review in twenty minutes</source>
        <translation>A weekly review in twenty minutes</translation>
    </message>
    <message>
        <source>The two-minute rule</source>
        <translation>The two-minute rule</translation>
    </message>
    <message>
        <source>Blocks of focused work</source>
        <translation>Blocks of focused work</translation>
    </message>
</context>
<context>
    <name>BasicsPage</name>
    <message>
        <source>What is a Project?</source>
        <translation>What is a Project?</translation>
    </message>
    <message>
        <source>Projects Tips</source>
        <translation>Projects Tips</translation>
    </message>
    <message>
        <source>Categories and Folders</source>
        <translation>Categories and Folders</translation>
    </message>
    <message>
        <source>Planning Your Day</source>
        <translation>Planning Your Day</translation>
    </message>
    <message>
        <source>Context Task Lists</source>
        <translation>Context Task Lists</translation>
    </message>
    <message>
        <source>How To Use Zelvo Box</source>
        <translation>How To Use Zelvo Box</translation>
    </message>
    <message>
        <source>Cloud Sync</source>
        <translation>Cloud Sync</translation>
    </message>
    <message>
        <source>Recurring Tasks</source>
        <translation>Recurring Tasks</translation>
    </message>
    <message>
        <source>Using Hotkeys</source>
        <translation>Using Hotkeys</translation>
    </message>
    <message>
        <source>Zelvora for Mobile</source>
        <translation>Zelvora for Mobile</translation>
    </message>
</context>
<context>
    <name>RatePopup</name>
    <message>
        <source>Zelvora</source>
        <translation>Zelvora</translation>
    </message>
    <message>
        <source>We hope you&apos;re enjoying the app!</source>
        <translation>We hope you&apos;re enjoying the app!</translation>
    </message>
    <message>
        <source>Could you rate us on our website? That would really help. Thanks!</source>
        <translation>Could you rate us on our website? That would really help. Thanks!</translation>
    </message>
    <message>
        <source>Rate the app</source>
        <translation>Rate the app</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Remind me later</translation>
    </message>
    <message>
        <source>No, thanks</source>
        <translation>No, thanks</translation>
    </message>
</context>
<context>
    <name>DateTimeEditPopup</name>
    <message>
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <source>No Date</source>
        <translation>No Date</translation>
    </message>
</context>
<context>
    <name>DateTimeEdit</name>
    <message>
        <source>No Date</source>
        <translation>No Date</translation>
    </message>
</context>
<context>
    <name>ListPlaceholder</name>
    <message>
        <source>Learn more</source>
        <translation>Learn more</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>No context</source>
        <translation>No context</translation>
    </message>
</context>
<context>
    <name>EditItem</name>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Save Error</translation>
    </message>
    <message>
        <source>This object was removed. Your changes were not saved.</source>
        <translation>This object was removed. Your changes were not saved.</translation>
    </message>
</context>
<context>
    <name>EditSave</name>
    <message>
        <source>Please input task name.</source>
        <translation>Please input task name.</translation>
    </message>
    <message>
        <source>Please input project name.</source>
        <translation>Please input project name.</translation>
    </message>
    <message>
        <source>Please input folder name.</source>
        <translation>Please input folder name.</translation>
    </message>
    <message>
        <source>Please input context name.</source>
        <translation>Please input context name.</translation>
    </message>
    <message>
        <source>Due Date can&apos;t be earlier than Start Date. Please correct the dates.</source>
        <translation>Due Date can&apos;t be earlier than Start Date. Please correct the dates.</translation>
    </message>
    <message>
        <source>A folder can&apos;t be placed in itself or in one of its subfolders.</source>
        <translation>A folder can&apos;t be placed in itself or in one of its subfolders.</translation>
    </message>
    <message>
        <source>A context can&apos;t be placed in itself or in one of its subcontexts.</source>
        <translation>A context can&apos;t be placed in itself or in one of its subcontexts.</translation>
    </message>
</context>
<context>
    <name>ReminderFragment</name>
    <message>
        <source>start</source>
        <translation>start</translation>
    </message>
    <message>
        <source>deadline</source>
        <translation>deadline</translation>
    </message>
    <message>
        <source>When task is active</source>
        <translation>When task is active</translation>
    </message>
    <message>
        <source>When task is overdue</source>
        <translation>When task is overdue</translation>
    </message>
    <message>
        <source>5 min before %1</source>
        <translation>5 min before %1</translation>
    </message>
    <message>
        <source>15 min before %1</source>
        <translation>15 min before %1</translation>
    </message>
    <message>
        <source>30 min before %1</source>
        <translation>30 min before %1</translation>
    </message>
    <message>
        <source>1 hour before %1</source>
        <translation>1 hour before %1</translation>
    </message>
    <message>
        <source>2 hours before %1</source>
        <translation>2 hours before %1</translation>
    </message>
    <message>
        <source>3 hours before %1</source>
        <translation>3 hours before %1</translation>
    </message>
    <message>
        <source>1 day before %1</source>
        <translation>1 day before %1</translation>
    </message>
    <message>
        <source>2 days before %1</source>
        <translation>2 days before %1</translation>
    </message>
</context>
<context>
    <name>DateTimeFragment</name>
    <message>
        <source>No Date</source>
        <translation>No Date</translation>
    </message>
</context>
<context>
    <name>TaskInfoContent</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>Input task name</source>
        <translation>Input task name</translation>
    </message>
    <message>
        <source>Input memo text</source>
        <translation>Input memo text</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Due date</translation>
    </message>
</context>
<context>
    <name>ProjectInfoContent</name>
    <message>
        <source>Input project name</source>
        <translation>Input project name</translation>
    </message>
    <message>
        <source>Input memo text</source>
        <translation>Input memo text</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Due date</translation>
    </message>
    <message>
        <source>Project status</source>
        <translation>Project status</translation>
    </message>
</context>
<context>
    <name>FolderInfoContent</name>
    <message>
        <source>Input folder name</source>
        <translation>Input folder name</translation>
    </message>
</context>
<context>
    <name>ContextInfoContent</name>
    <message>
        <source>Input context name</source>
        <translation>Input context name</translation>
    </message>
</context>
<context>
    <name>NestedObjectContent</name>
    <message>
        <source>Input memo text</source>
        <translation>Input memo text</translation>
    </message>
</context>
<context>
    <name>NewTaskPopup</name>
    <message>
        <source>New task</source>
        <translation>New task</translation>
    </message>
</context>
<context>
    <name>NewProjectPopup</name>
    <message>
        <source>New project</source>
        <translation>New project</translation>
    </message>
</context>
<context>
    <name>NewFolderPopup</name>
    <message>
        <source>New folder</source>
        <translation>New folder</translation>
    </message>
</context>
<context>
    <name>NewContextPopup</name>
    <message>
        <source>New context</source>
        <translation>New context</translation>
    </message>
</context>
<context>
    <name>NewObjectSave</name>
    <message>
        <source>Save Error</source>
        <translation>Save Error</translation>
    </message>
</context>
<context>
    <name>TaskRepetitionFragment</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Unfortunately with monthly repeating tasks it&apos;s impossible to set due date to 29, 30 and 31.</source>
        <translation>Unfortunately with monthly repeating tasks it&apos;s impossible to set due date to 29, 30 and 31.</translation>
    </message>
    <message>
        <source>Create a repetition</source>
        <translation>Create a repetition</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Every week</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Every month</translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s)</source>
        <translation>
            <numerusform>Every day</numerusform>
            <numerusform>Every %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n week(s)</source>
        <translation>
            <numerusform>Every week</numerusform>
            <numerusform>Every %n weeks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n month(s)</source>
        <translation>
            <numerusform>Every month</numerusform>
            <numerusform>Every %n months</numerusform>
        </translation>
    </message>
    <message>
        <source>No repetition</source>
        <translation>No repetition</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Next start date: %1</source>
        <translation>Next start date: %1</translation>
    </message>
    <message>
        <source>Next due date: %1</source>
        <translation>Next due date: %1</translation>
    </message>
</context>
<context>
    <name>ReminderPopup</name>
    <message>
        <source>This task is already started so we can&apos;t set a reminder for the start date</source>
        <translation>This task is already started so we can&apos;t set a reminder for the start date</translation>
    </message>
    <message>
        <source>This task is overdue so we can&apos;t set a reminder</source>
        <translation>This task is overdue so we can&apos;t set a reminder</translation>
    </message>
    <message>
        <source>Clear reminders</source>
        <translation>Clear reminders</translation>
    </message>
</context>
<context>
    <name>ReminderTitles</name>
    <message>
        <source>start</source>
        <translation>start</translation>
    </message>
    <message>
        <source>deadline</source>
        <translation>deadline</translation>
    </message>
    <message>
        <source>When task is active</source>
        <translation>When task is active</translation>
    </message>
    <message>
        <source>When task is overdue</source>
        <translation>When task is overdue</translation>
    </message>
    <message>
        <source>5 min before %1</source>
        <translation>5 min before %1</translation>
    </message>
    <message>
        <source>15 min before %1</source>
        <translation>15 min before %1</translation>
    </message>
    <message>
        <source>30 min before %1</source>
        <translation>30 min before %1</translation>
    </message>
    <message>
        <source>1 hour before %1</source>
        <translation>1 hour before %1</translation>
    </message>
    <message>
        <source>2 hours before %1</source>
        <translation>2 hours before %1</translation>
    </message>
    <message>
        <source>3 hours before %1</source>
        <translation>3 hours before %1</translation>
    </message>
    <message>
        <source>1 day before %1</source>
        <translation>1 day before %1</translation>
    </message>
    <message>
        <source>2 days before %1</source>
        <translation>2 days before %1</translation>
    </message>
</context>
<context>
    <name>GeneralPage</name>
    <message>
        <source>Show completed tasks</source>
        <translation>Show completed tasks</translation>
    </message>
    <message>
        <source>Show completed projects</source>
        <translation>Show completed projects</translation>
    </message>
    <message>
        <source>Show the &quot;Also available&quot; section in Daily Plan</source>
        <translation>Show the &quot;Also available&quot; section in Daily Plan</translation>
    </message>
    <message>
        <source>UI Scale Factor:</source>
        <translation>UI Scale Factor:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Default Start Time:</source>
        <translation>Default Start Time:</translation>
    </message>
    <message>
        <source>Default Due Time:</source>
        <translation>Default Due Time:</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>App theme color</source>
        <translation>App theme color</translation>
    </message>
    <message>
        <source>Show Badge on App Icon</source>
        <translation>Show Badge on App Icon</translation>
    </message>
</context>
<context>
    <name>AppLanguagePage</name>
    <message>
        <source>App language</source>
        <translation>App language</translation>
    </message>
</context>
<context>
    <name>SyncPage</name>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>If you logout, all the data which hasn’t been synced will be lost. Are you sure you want to continue?</source>
        <translation>If you logout, all the data which hasn’t been synced will be lost. Are you sure you want to continue?</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>Create Account</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>Enter your email</translation>
    </message>
    <message>
        <source>Enter your password</source>
        <translation>Enter your password</translation>
    </message>
    <message>
        <source>Subscribe to our news</source>
        <translation>Subscribe to our news</translation>
    </message>
    <message>
        <source>Reset Password</source>
        <translation>Reset Password</translation>
    </message>
    <message>
        <source>Enter your old password</source>
        <translation>Enter your old password</translation>
    </message>
    <message>
        <source>Repeat your new password</source>
        <translation>Repeat your new password</translation>
    </message>
    <message>
        <source>Repeat your password</source>
        <translation>Repeat your password</translation>
    </message>
</context>
<context>
    <name>AccountForm</name>
    <message>
        <source>Wrong email</source>
        <translation>Wrong email</translation>
    </message>
    <message>
        <source>Please enter your correct email address.</source>
        <translation>Please enter your correct email address.</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Please enter your password.</source>
        <translation>Please enter your password.</translation>
    </message>
    <message>
        <source>Passwords don’t match, please check.</source>
        <translation>Passwords don’t match, please check.</translation>
    </message>
    <message>
        <source>Fields are not filled</source>
        <translation>Fields are not filled</translation>
    </message>
    <message>
        <source>Please fill all the fields.</source>
        <translation>Please fill all the fields.</translation>
    </message>
    <message>
        <source>Wrong new password</source>
        <translation>Wrong new password</translation>
    </message>
    <message>
        <source>New passwords don’t match, please check.</source>
        <translation>New passwords don’t match, please check.</translation>
    </message>
    <message>
        <source>Login Successful</source>
        <translation>Login Successful</translation>
    </message>
    <message>
        <source>You have successfully logged in!</source>
        <translation>You have successfully logged in!</translation>
    </message>
    <message>
        <source>Registration Successful</source>
        <translation>Registration Successful</translation>
    </message>
    <message>
        <source>Congratulations! Your registration is complete.</source>
        <translation>Congratulations! Your registration is complete.</translation>
    </message>
    <message>
        <source>Password Reset Successful</source>
        <translation>Password Reset Successful</translation>
    </message>
    <message>
        <source>Your password has been reset. You new password will be sent to you via e-mail.</source>
        <translation>Your password has been reset. You new password will be sent to you via e-mail.</translation>
    </message>
    <message>
        <source>Password Change Successful</source>
        <translation>Password Change Successful</translation>
    </message>
    <message>
        <source>Your password has been changed!</source>
        <translation>Your password has been changed!</translation>
    </message>
</context>
<context>
    <name>CalendarSetupPage</name>
    <message>
        <source>The last export, on %1, stopped: %2 Zelvora will try again by itself.</source>
        <translation>The last export, on %1, stopped: %2 Zelvora will try again by itself.</translation>
    </message>
    <message>
        <source>Calendar setup</source>
        <translation>Calendar setup</translation>
    </message>
    <message>
        <source>Google Calendar</source>
        <translation>Google Calendar</translation>
    </message>
    <message>
        <source>Outlook Calendar</source>
        <translation>Outlook Calendar</translation>
    </message>
    <message>
        <source>System calendar</source>
        <translation>System calendar</translation>
    </message>
    <message>
        <source>Tasks with due dates, but without start dates</source>
        <translation>Tasks with due dates, but without start dates</translation>
    </message>
    <message>
        <source>Don&apos;t export</source>
        <translation>Don&apos;t export</translation>
    </message>
    <message>
        <source>Export as &quot;all day&quot; events</source>
        <translation>Export as &quot;all day&quot; events</translation>
    </message>
    <message>
        <source>Tasks with start date and due date set to different dates</source>
        <translation>Tasks with start date and due date set to different dates</translation>
    </message>
    <message>
        <source>Export &quot;as is&quot;</source>
        <translation>Export &quot;as is&quot;</translation>
    </message>
    <message>
        <source>Export as &quot;all day&quot; events on the due dates</source>
        <translation>Export as &quot;all day&quot; events on the due dates</translation>
    </message>
    <message>
        <source>Export task completion flag</source>
        <translation>Export task completion flag</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Automatically export Zelvora tasks to your calendar</source>
        <translation>Automatically export Zelvora tasks to your calendar</translation>
    </message>
    <message>
        <source>Not available: no desktop calendar (Evolution Data Server) was found</source>
        <translation>Not available: no desktop calendar (Evolution Data Server) was found</translation>
    </message>
    <message>
        <source>Not available: no client ID for its sign-in is set</source>
        <translation>Not available: no client ID for its sign-in is set</translation>
    </message>
    <message>
        <source>Link your system calendar, or a Google or Outlook Calendar account, to automatically export your tasks from Zelvora to your calendar.</source>
        <translation>Link your system calendar, or a Google or Outlook Calendar account, to automatically export your tasks from Zelvora to your calendar.</translation>
    </message>
    <message>
        <source>Only tasks with due dates will be exported. Please note that calendar events won&apos;t appear in Zelvora.</source>
        <translation>Only tasks with due dates will be exported. Please note that calendar events won&apos;t appear in Zelvora.</translation>
    </message>
    <message>
        <source>%1 Calendar authorization failed. Please link your account again.</source>
        <translation>%1 Calendar authorization failed. Please link your account again.</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Export to calendar:</source>
        <translation>Export to calendar:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Export settings:</source>
        <translation>Export settings:</translation>
    </message>
</context>
<context>
    <name>PasscodePage</name>
    <message>
        <source>App passcode</source>
        <translation>App passcode</translation>
    </message>
    <message>
        <source>Please enter your passcode this one last time in order to switch it off</source>
        <translation>Please enter your passcode this one last time in order to switch it off</translation>
    </message>
    <message>
        <source>Please enter your current passcode in order to change it</source>
        <translation>Please enter your current passcode in order to change it</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>To protect your Zelvora data from unsolicited access you can set a passcode.</source>
        <translation>To protect your Zelvora data from unsolicited access you can set a passcode.</translation>
    </message>
    <message>
        <source>The app will require it on each launch similarly to how your sim-card or phone pin-code works.</source>
        <translation>The app will require it on each launch similarly to how your sim-card or phone pin-code works.</translation>
    </message>
    <message>
        <source>Please enter your new passcode</source>
        <translation>Please enter your new passcode</translation>
    </message>
    <message>
        <source>Please enter your app passcode</source>
        <translation>Please enter your app passcode</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>Passcode:</translation>
    </message>
    <message>
        <source>Enter your passcode</source>
        <translation>Enter your passcode</translation>
    </message>
    <message>
        <source>Re-type your passcode</source>
        <translation>Re-type your passcode</translation>
    </message>
    <message>
        <source>Save Passcode</source>
        <translation>Save Passcode</translation>
    </message>
    <message>
        <source>Change Passcode</source>
        <translation>Change Passcode</translation>
    </message>
    <message>
        <source>Require passcode when:</source>
        <translation>Require passcode when:</translation>
    </message>
    <message>
        <source>App opens (normal mode)</source>
        <translation>App opens (normal mode)</translation>
    </message>
    <message>
        <source>App window becomes active (paranoid mode)</source>
        <translation>App window becomes active (paranoid mode)</translation>
    </message>
</context>
<context>
    <name>PasscodeEntry</name>
    <message>
        <source>Passcode should be at least 6 characters long</source>
        <translation>Passcode should be at least 6 characters long</translation>
    </message>
    <message>
        <source>Please make sure you typed the same passcode into both fields</source>
        <translation>Please make sure you typed the same passcode into both fields</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Your new passcode can&apos;t be the same as your old one</source>
        <translation>Your new passcode can&apos;t be the same as your old one</translation>
    </message>
    <message>
        <source>The passcode could not be saved. Please try again.</source>
        <translation>The passcode could not be saved. Please try again.</translation>
    </message>
</context>
<context>
    <name>PasscodeCheckContent</name>
    <message>
        <source>Remove Passcode</source>
        <translation>Remove Passcode</translation>
    </message>
</context>
<context>
    <name>CheckPasscodePopup</name>
    <message>
        <source>Please enter your app passcode</source>
        <translation>Please enter your app passcode</translation>
    </message>
    <message>
        <source>Zelvora ™</source>
        <translation>Zelvora ™</translation>
    </message>
</context>
<context>
    <name>PasscodeLock</name>
    <message>
        <source>Remove Your Data</source>
        <translation>Remove Your Data</translation>
    </message>
    <message>
        <source>We had to erase your data and passcode settings because you entered a wrong passcode 10 times in a row. In order to restore your data please login to your account in the Sync settings menu</source>
        <translation>We had to erase your data and passcode settings because you entered a wrong passcode 10 times in a row. In order to restore your data please login to your account in the Sync settings menu</translation>
    </message>
    <message>
        <source>The passcode is incorrect. Please note that we will erase the app data if you enter incorrect passcodes for 10 times in a row</source>
        <translation>The passcode is incorrect. Please note that we will erase the app data if you enter incorrect passcodes for 10 times in a row</translation>
    </message>
    <message>
        <source>The passcode is incorrect. Please try again.</source>
        <translation>The passcode is incorrect. Please try again.</translation>
    </message>
    <message>
        <source>Remove Passcode</source>
        <translation>Remove Passcode</translation>
    </message>
    <message>
        <source>Are you sure you want to remove your passcode? Please note that it will erase all the Zelvora data locally stored on this PC. If you had sync set up and running, you will need to login to your Zelvora account again in order to restore it.</source>
        <translation>Are you sure you want to remove your passcode? Please note that it will erase all the Zelvora data locally stored on this PC. If you had sync set up and running, you will need to login to your Zelvora account again in order to restore it.</translation>
    </message>
    <message>
        <source>We need one more click to make sure you&apos;re ok with erasing all your local data. Still want to remove your passcode and Zelvora data from this computer?</source>
        <translation>We need one more click to make sure you&apos;re ok with erasing all your local data. Still want to remove your passcode and Zelvora data from this computer?</translation>
    </message>
    <message>
        <source>Unable to erase data</source>
        <translation>Unable to erase data</translation>
    </message>
    <message>
        <source>Your data could not be erased, so the app stays locked. Please make sure the app&apos;s data folder can be written to, then enter your passcode or try again.</source>
        <translation>Your data could not be erased, so the app stays locked. Please make sure the app&apos;s data folder can be written to, then enter your passcode or try again.</translation>
    </message>
</context>
<context>
    <name>ConfirmPasscodePopup</name>
    <message>
        <source>The passcode is incorrect. Please try again.</source>
        <translation>The passcode is incorrect. Please try again.</translation>
    </message>
</context>
<context>
    <name>TreeViewDelegate</name>
    <message>
        <source>Delete selected items</source>
        <translation>Delete selected items</translation>
    </message>
</context>
<context>
    <name>TreeView</name>
    <message>
        <source>Delete objects</source>
        <translation>Delete objects</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all these objects?</source>
        <translation>Are you sure you want to delete all these objects?</translation>
    </message>
</context>
<context>
    <name>TreeViewPopup</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>ObjectsTip</name>
    <message>
        <source>Ok, got it</source>
        <translation>Ok, got it</translation>
    </message>
</context>
<context>
    <name>ZelvoraServer</name>
    <message>
        <source>Zelvora keeps its local socket at %1, and something that is not a socket is there. Move it away, then start Zelvora again.</source>
        <translation>Zelvora keeps its local socket at %1, and something that is not a socket is there. Move it away, then start Zelvora again.</translation>
    </message>
    <message>
        <source>Zelvora cannot open its local socket at %1: %2</source>
        <translation>Zelvora cannot open its local socket at %1: %2</translation>
    </message>
</context>
<context>
    <name>TreeViewPage</name>
    <message>
        <source>Completed</source>
        <translation>Completed</translation>
    </message>
</context>
<context>
    <name>TreePageTexts</name>
    <message>
        <source>Press + to add a task to this project</source>
        <translation>Press + to add a task to this project</translation>
    </message>
    <message>
        <source>Press + to add a folder or a project</source>
        <translation>Press + to add a folder or a project</translation>
    </message>
    <message>
        <source>Press + to add a project</source>
        <translation>Press + to add a project</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>One Step Actions</source>
        <translation>One Step Actions</translation>
    </message>
    <message>
        <source>Press + to add a context or a task</source>
        <translation>Press + to add a context or a task</translation>
    </message>
    <message>
        <source>Press + to add a task</source>
        <translation>Press + to add a task</translation>
    </message>
</context>
<context>
    <name>PopupManager</name>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>No updates available</translation>
    </message>
    <message>
        <source>You have the latest version of Zelvora app.</source>
        <translation>You have the latest version of Zelvora app.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Unfortunately, macOS limits the number of notifications we can create (64 total). That&apos;s why we can&apos;t add one or more notifications to this task</source>
        <translation>Unfortunately, macOS limits the number of notifications we can create (64 total). That&apos;s why we can&apos;t add one or more notifications to this task</translation>
    </message>
    <message>
        <source>Ok, I see</source>
        <translation>Ok, I see</translation>
    </message>
    <message>
        <source>The change could not be saved.</source>
        <translation>The change could not be saved.</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Save Error</translation>
    </message>
</context>
<context>
    <name>UpdateQueue</name>
    <message>
        <source>The changes made during the synchronisation could not be saved yet: %1 They will be saved with your next change.</source>
        <translation>The changes made during the synchronisation could not be saved yet: %1 They will be saved with your next change.</translation>
    </message>
    <message>
        <source>The change could not be saved.</source>
        <translation>The change could not be saved.</translation>
    </message>
    <message>
        <source>This object was removed. Your changes were not saved.</source>
        <translation>This object was removed. Your changes were not saved.</translation>
    </message>
</context>
<context>
    <name>ServiceMessages</name>
    <message>
        <source>Export to PDF</source>
        <translation>Export to PDF</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Saved to %1</translation>
    </message>
    <message>
        <source>It seems like you changed your password on another device. Please login to your account with the new password. A copy of your data from before the logout is kept in the file %1.</source>
        <translation>It seems like you changed your password on another device. Please login to your account with the new password. A copy of your data from before the logout is kept in the file %1.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>The folder could not be opened. It is at %1.</source>
        <translation>The folder could not be opened. It is at %1.</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>Network error</translation>
    </message>
    <message>
        <source>The server could not be reached. Make sure the internet connection is working and try again.</source>
        <translation>The server could not be reached. Make sure the internet connection is working and try again.</translation>
    </message>
    <message>
        <source>Update error</source>
        <translation>Update error</translation>
    </message>
    <message>
        <source>Authorization error</source>
        <translation>Authorization error</translation>
    </message>
    <message>
        <source>Export error</source>
        <translation>Export error</translation>
    </message>
    <message>
        <source>Sync error</source>
        <translation>Sync error</translation>
    </message>
    <message>
        <source>It seems like you changed your password on another device. Please login to your account with the new password.</source>
        <translation>It seems like you changed your password on another device. Please login to your account with the new password.</translation>
    </message>
</context>
<context>
    <name>TreePickerController</name>
    <message>
        <source>No context</source>
        <translation>No context</translation>
    </message>
    <message>
        <source>No folder</source>
        <translation>No folder</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>One Step Actions</source>
        <translation>One Step Actions</translation>
    </message>
</context>
<context>
    <name>ListPageController</name>
    <message>
        <source>Paste error</source>
        <translation>Paste error</translation>
    </message>
</context>
<context>
    <name>PastePlace</name>
    <message>
        <source>One can paste only tasks into this list.</source>
        <translation>One can paste only tasks into this list.</translation>
    </message>
    <message>
        <source>One can paste only folders or projects into this list.</source>
        <translation>One can paste only folders or projects into this list.</translation>
    </message>
    <message>
        <source>One can paste only tasks or contexts into this list.</source>
        <translation>One can paste only tasks or contexts into this list.</translation>
    </message>
</context>
<context>
    <name>OutlookCalendar</name>
    <message>
        <source>The events of the Outlook calendar could not be read completely.</source>
        <translation>The events of the Outlook calendar could not be read completely.</translation>
    </message>
    <message>
        <source>The events of the Outlook calendar could not be read.</source>
        <translation>The events of the Outlook calendar could not be read.</translation>
    </message>
</context>
<context>
    <name>DataFileRescue</name>
    <message>
        <source>Data File Removed</source>
        <translation>Data File Removed</translation>
    </message>
    <message>
        <source>Save them into a new file before quitting? If you quit without saving, the changes since the file was removed are lost.</source>
        <translation>Save them into a new file before quitting? If you quit without saving, the changes since the file was removed are lost.</translation>
    </message>
    <message>
        <source>Save them into a new file now?</source>
        <translation>Save them into a new file now?</translation>
    </message>
    <message>
        <source>The data file %1 was removed or replaced while Zelvora was running. Your records are still in Zelvora, but nothing can be saved until they are written into a new file.</source>
        <translation>The data file %1 was removed or replaced while Zelvora was running. Your records are still in Zelvora, but nothing can be saved until they are written into a new file.</translation>
    </message>
    <message>
        <source>The file that now stands at that place is left as it is: the new file goes beside it.</source>
        <translation>The file that now stands at that place is left as it is: the new file goes beside it.</translation>
    </message>
    <message>
        <source>Records Not Saved</source>
        <translation>Records Not Saved</translation>
    </message>
    <message>
        <source>Your records could not be written into a new file in %1. Make sure the disk has free space and the folder can be written to, then try again: Zelvora asks again when you quit.</source>
        <translation>Your records could not be written into a new file in %1. Make sure the disk has free space and the folder can be written to, then try again: Zelvora asks again when you quit.</translation>
    </message>
    <message>
        <source>Your records were saved into %1. Zelvora goes on with this file.</source>
        <translation>Your records were saved into %1. Zelvora goes on with this file.</translation>
    </message>
    <message>
        <source>The file at %1 was left as it is, and Zelvora opens that one at its next start: to keep going with the saved records then, quit Zelvora and put the new file in its place.</source>
        <translation>The file at %1 was left as it is, and Zelvora opens that one at its next start: to keep going with the saved records then, quit Zelvora and put the new file in its place.</translation>
    </message>
    <message>
        <source>Records Saved</source>
        <translation>Records Saved</translation>
    </message>
</context>
<context>
    <name>DataFileCheck</name>
    <message>
        <source>Data File Not Repaired</source>
        <translation>Data File Not Repaired</translation>
    </message>
    <message>
        <source>The data file %1 could not be repaired: no copy of it could be kept beside it, or its indexes could not be rebuilt. Nothing was changed. Make sure the disk has free space and the folder can be written to, then try again.</source>
        <translation>The data file %1 could not be repaired: no copy of it could be kept beside it, or its indexes could not be rebuilt. Nothing was changed. Make sure the disk has free space and the folder can be written to, then try again.</translation>
    </message>
    <message>
        <source>Data File Repaired</source>
        <translation>Data File Repaired</translation>
    </message>
    <message>
        <source>The data file %1 was repaired: its indexes match its records again. The file as it was before the repair is kept at %2.</source>
        <translation>The data file %1 was repaired: its indexes match its records again. The file as it was before the repair is kept at %2.</translation>
    </message>
    <message>
        <source>Data File Needs Repair</source>
        <translation>Data File Needs Repair</translation>
    </message>
    <message>
        <source>The indexes of the data file %1 no longer match its records, so some changes cannot be saved. Zelvora can repair the file: it keeps a copy of it as it is beside it, then rebuilds the indexes from the records.</source>
        <translation>The indexes of the data file %1 no longer match its records, so some changes cannot be saved. Zelvora can repair the file: it keeps a copy of it as it is beside it, then rebuilds the indexes from the records.</translation>
    </message>
    <message>
        <source>Data File Damaged</source>
        <translation>Data File Damaged</translation>
    </message>
    <message>
        <source>The data file %1 is damaged in a way Zelvora cannot repair, so some changes cannot be saved. Quit Zelvora, put back a copy of the file from your backup in its folder, then start Zelvora again. SQLite reported: %2</source>
        <translation>The data file %1 is damaged in a way Zelvora cannot repair, so some changes cannot be saved. Quit Zelvora, put back a copy of the file from your backup in its folder, then start Zelvora again. SQLite reported: %2</translation>
    </message>
</context>
</TS>
