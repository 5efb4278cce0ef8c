<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DateEditing</name>
    <message>
        <source>Save Error</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>Due Date can&apos;t be earlier than Start Date. Please correct the dates.</source>
        <translation>Срок не может быть раньше даты начала. Исправьте даты.</translation>
    </message>
</context>
<context>
    <name>ICloudCalendar</name>
    <message>
        <source>The system calendar could not be reached.</source>
        <translation>Не удалось связаться с системным календарём.</translation>
    </message>
    <message>
        <source>The system calendar did not answer in time.</source>
        <translation>Системный календарь не ответил вовремя.</translation>
    </message>
    <message>
        <source>The events of the system calendar could not be read.</source>
        <translation>Не удалось прочитать события системного календаря.</translation>
    </message>
    <message>
        <source>The system calendar does not answer. Please try again later.</source>
        <translation>Системный календарь не отвечает. Попробуйте позже.</translation>
    </message>
    <message>
        <source>The system calendar cannot be used: %1</source>
        <translation>Системный календарь недоступен: %1</translation>
    </message>
</context>
<context>
    <name>EdsCalendarStore</name>
    <message>
        <source>The calendar &quot;%1&quot; is read-only.</source>
        <translation>Календарь «%1» доступен только для чтения.</translation>
    </message>
    <message>
        <source>There is no default calendar.</source>
        <translation>Календарь по умолчанию не выбран.</translation>
    </message>
</context>
<context>
    <name>CalendarManager</name>
    <message>
        <source>The calendar could not be prepared for the export.</source>
        <translation>Не удалось подготовить календарь к экспорту.</translation>
    </message>
    <message>
        <source>This calendar service is not available in this build.</source>
        <translation>Этот календарный сервис недоступен в этой сборке.</translation>
    </message>
</context>
<context>
    <name>MemoRow</name>
    <message>
        <source>Input memo text</source>
        <translation>Введите заметку</translation>
    </message>
</context>
<context>
    <name>OAuth2Calendar</name>
    <message>
        <source>The sign-in server did not answer in time. Please try again later.</source>
        <translation>Сервер входа не ответил вовремя. Попробуйте позже.</translation>
    </message>
    <message>
        <source>The link to the calendar could not be read from the desktop&apos;s password store.</source>
        <translation>Не удалось прочитать связь с календарём из хранилища паролей рабочего стола.</translation>
    </message>
    <message>
        <source>The calendar service no longer accepts the link. Please link your account again.</source>
        <translation>Календарный сервис больше не принимает связь. Свяжите учётную запись ещё раз.</translation>
    </message>
    <message>
        <source>The sign-in server did not answer in time.</source>
        <translation>Сервер входа не ответил вовремя.</translation>
    </message>
    <message>
        <source>The sign-in server could not renew the access to the calendar.</source>
        <translation>Сервер входа не смог продлить доступ к календарю.</translation>
    </message>
    <message>
        <source>The calendar service did not answer in time.</source>
        <translation>Календарный сервис не ответил вовремя.</translation>
    </message>
    <message>
        <source>The calendar service asked Zelvora to wait before sending more.</source>
        <translation>Календарный сервис попросил Zelvora подождать, прежде чем отправлять дальше.</translation>
    </message>
    <message>
        <source>The calendar service refused the renewed access.</source>
        <translation>Календарный сервис отклонил продлённый доступ.</translation>
    </message>
    <message>
        <source>The calendar service could not be reached: %1</source>
        <translation>Не удалось связаться с календарным сервисом: %1</translation>
    </message>
    <message>
        <source>Zelvora has received the answer of the sign-in. You can close this page.</source>
        <translation>Zelvora получила ответ на вход. Эту страницу можно закрыть.</translation>
    </message>
    <message>
        <source>Unable to get your profile details. Try again or contact the application&apos;s support team for more information</source>
        <translation>Не удалось получить данные вашего профиля. Попробуйте ещё раз или обратитесь в службу поддержки приложения за дополнительной информацией</translation>
    </message>
    <message>
        <source>The calendar service did not allow Zelvora to keep the link. Try to sign in again.</source>
        <translation>Календарный сервис не разрешил Zelvora сохранить связь. Попробуйте войти ещё раз.</translation>
    </message>
    <message>
        <source>Unable to keep the link to the calendar: the desktop&apos;s password store is not available.</source>
        <translation>Не удалось сохранить связь с календарём: хранилище паролей рабочего стола недоступно.</translation>
    </message>
    <message>
        <source>Unable to start the sign-in: another program uses the port Zelvora listens on for the answer.</source>
        <translation>Не удалось начать вход: порт, на котором Zelvora ждёт ответа, занят другой программой.</translation>
    </message>
</context>
<context>
    <name>AppUpdater</name>
    <message>
        <source>Unable to save downloaded file. Contact the application&apos;s support team for more information.</source>
        <translation>Не удалось сохранить загруженный файл. Обратитесь в службу поддержки приложения за дополнительной информацией.</translation>
    </message>
    <message>
        <source>Unable to launch downloaded file. Contact the application&apos;s support team for more information.</source>
        <translation>Не удалось открыть загруженный файл. Обратитесь в службу поддержки приложения за дополнительной информацией.</translation>
    </message>
    <message>
        <source>The downloaded installer is not the one the update server offered, so it was deleted. Please try again later.</source>
        <translation>Загруженный установщик не совпадает с тем, что предложил сервер обновлений, поэтому он удалён. Попробуйте позже.</translation>
    </message>
</context>
<context>
    <name>DatabaseHandler</name>
    <message>
        <source>The disk is full. Free some space on it and try again.</source>
        <translation>Диск заполнен. Освободите на нём место и попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The database file is read-only. Allow writing to it and try again.</source>
        <translation>Файл базы данных доступен только для чтения. Разрешите запись в него и попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The database is in use by another program. Wait a moment and try again.</source>
        <translation>База данных занята другой программой. Подождите немного и попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The folder that holds the database cannot be written to. Allow writing to it and try again.</source>
        <translation>В папку с базой данных нельзя записывать. Разрешите запись в неё и попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The database file is damaged, so the change could not be saved. Zelvora checks the file now and tells you what can be done.</source>
        <translation>Файл базы данных повреждён, поэтому изменение не сохранено. Zelvora сейчас проверяет файл и сообщит, что можно сделать.</translation>
    </message>
    <message>
        <source>The data file %1 was removed or replaced while Zelvora was running, so the change could not be saved. Your records are still in Zelvora: save them into a new file when Zelvora offers it (it asks again when you quit).</source>
        <translation>Файл данных %1 был удалён или заменён во время работы Zelvora, поэтому изменение не сохранено. Ваши записи по-прежнему в Zelvora: сохраните их в новый файл, когда Zelvora это предложит (она спросит ещё раз при выходе).</translation>
    </message>
    <message>
        <source>The change could not be saved.</source>
        <translation>Не удалось сохранить изменение.</translation>
    </message>
    <message>
        <source>The change could not be saved: %1</source>
        <translation>Не удалось сохранить изменение: %1</translation>
    </message>
    <message>
        <source>The database file %1 does not exist. Start Zelvora again to create a new one.</source>
        <translation>Файл базы данных %1 не существует. Запустите Zelvora снова, чтобы создать новый.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file. Move the folder away, then start Zelvora again.</source>
        <translation>%1 — папка, а не файл базы данных. Переместите папку в другое место и запустите Zelvora снова.</translation>
    </message>
    <message>
        <source>The database file %1 is empty. Put back a copy from your backup, or move the file away to start with a new database.</source>
        <translation>Файл базы данных %1 пуст. Восстановите его из резервной копии или переместите в другое место, чтобы начать с новой базы данных.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read: %2. Allow reading it, then start Zelvora again.</source>
        <translation>Не удалось прочитать файл базы данных %1: %2. Разрешите его чтение и запустите Zelvora снова.</translation>
    </message>
    <message>
        <source>%1 is not a task database. Put back a copy from your backup, or move the file away to start with a new database.</source>
        <translation>%1 не является базой данных задач. Восстановите файл из резервной копии или переместите его в другое место, чтобы начать с новой базы данных.</translation>
    </message>
    <message>
        <source>The database file %1 is damaged: %2. Put back a copy from your backup, or move the file away to start with a new database.</source>
        <translation>Файл базы данных %1 повреждён: %2. Восстановите его из резервной копии или переместите в другое место, чтобы начать с новой базы данных.</translation>
    </message>
    <message>
        <source>The database file %1 is locked by another program. Close that program, then start Zelvora again.</source>
        <translation>Файл базы данных %1 заблокирован другой программой. Закройте её и запустите Zelvora снова.</translation>
    </message>
    <message>
        <source>The database file %1 is read-only, so nothing could be saved. Allow writing to it, then start Zelvora again.</source>
        <translation>Файл базы данных %1 доступен только для чтения, и в нём ничего нельзя было бы сохранить. Разрешите запись в него и запустите Zelvora снова.</translation>
    </message>
    <message>
        <source>The folder %1 that holds the database cannot be used: %2. Make it a folder you can write to, then start Zelvora again.</source>
        <translation>Папку с базой данных %1 нельзя использовать: %2. Сделайте её доступной для записи и запустите Zelvora снова.</translation>
    </message>
    <message>
        <source>There is no space on the disk for the database file %1. Free some space, then start Zelvora again.</source>
        <translation>На диске нет места для файла базы данных %1. Освободите место и запустите Zelvora снова.</translation>
    </message>
    <message>
        <source>The database file %1 is a link to %2, which does not exist. Connect the disk that holds it, or remove the link to start with a new database.</source>
        <translation>Файл базы данных %1 — ссылка на %2, которого нет. Подключите диск, на котором он находится, или удалите ссылку, чтобы начать с новой базы данных.</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>её не существует</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>это не папка</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>она доступна только для чтения</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>доступ запрещён</translation>
    </message>
    <message>
        <source>its structure check failed</source>
        <translation>проверка его структуры не пройдена</translation>
    </message>
</context>
<context>
    <name>LocalSocketPath</name>
    <message>
        <source>Unable to read the socket folder %1: %2</source>
        <translation>Не удалось прочитать папку сокетов %1: %2</translation>
    </message>
    <message>
        <source>Unable to create the socket folder %1: %2</source>
        <translation>Не удалось создать папку сокетов %1: %2</translation>
    </message>
    <message>
        <source>The socket folder %1 is a symbolic link.</source>
        <translation>Папка сокетов %1 является символической ссылкой.</translation>
    </message>
    <message>
        <source>The socket folder %1 is not a folder.</source>
        <translation>Папка сокетов %1 не является папкой.</translation>
    </message>
    <message>
        <source>The socket folder %1 belongs to another user.</source>
        <translation>Папка сокетов %1 принадлежит другому пользователю.</translation>
    </message>
    <message>
        <source>Other users can write into the socket folder %1.</source>
        <translation>Другие пользователи могут писать в папку сокетов %1.</translation>
    </message>
    <message>
        <source>The socket folder %1 is shared with other users.</source>
        <translation>Папка сокетов %1 общая с другими пользователями.</translation>
    </message>
    <message>
        <source>Unable to restrict the socket folder %1: %2</source>
        <translation>Не удалось закрыть доступ к папке сокетов %1: %2</translation>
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
        <translation>Одношаговые действия</translation>
    </message>
</context>
<context>
    <name>ProxyAuthDialog</name>
    <message>
        <source>Authentication Required</source>
        <translation>Требуется аутентификация</translation>
    </message>
    <message>
        <source>Connect to proxy %1 using:</source>
        <translation>Подключиться к прокси %1, используя:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Имя пользователя:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Remember my password</source>
        <translation>Запомнить пароль</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>No context</source>
        <translation>Без контекста</translation>
    </message>
    <message>
        <source>No folder</source>
        <translation>Без папки</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>One Step Actions</source>
        <translation>Одношаговые действия</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 минут</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 минут</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 минут</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 час</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 часа</translation>
    </message>
    <message>
        <source>3 hours</source>
        <translation>3 часа</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 день</translation>
    </message>
    <message>
        <source>2 days</source>
        <translation>2 дня</translation>
    </message>
    <message>
        <source>Task is active</source>
        <translation>Задача активна</translation>
    </message>
    <message>
        <source>Task is overdue</source>
        <translation>Задача просрочена</translation>
    </message>
    <message>
        <source>%1 before start</source>
        <translation>%1 до начала задачи</translation>
    </message>
    <message>
        <source>%1 before deadline</source>
        <translation>%1 до окончания задачи</translation>
    </message>
    <message>
        <source>Don&apos;t forget about this task</source>
        <translation>Напоминание о задаче</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Change Password Error</source>
        <translation>Ошибка смены пароля</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Login Error</source>
        <translation>Ошибка входа</translation>
    </message>
    <message>
        <source>Registration Error</source>
        <translation>Ошибка регистрации</translation>
    </message>
    <message>
        <source>Internal Server Error</source>
        <translation>Внутренняя ошибка сервера</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Ошибка приложения</translation>
    </message>
    <message>
        <source>Sync Service Error</source>
        <translation>Ошибка службы синхронизации</translation>
    </message>
    <message>
        <source>Sync Error</source>
        <translation>Ошибка синхронизации</translation>
    </message>
    <message>
        <source>Your current password is incorrect, please check.</source>
        <translation>Текущий пароль неверен, пожалуйста, проверьте.</translation>
    </message>
    <message>
        <source>The app version you are using is too old. In order to perform sync, please update the app.</source>
        <translation>Версия приложения устарела. Чтобы выполнить синхронизацию, обновите приложение.</translation>
    </message>
    <message>
        <source>The email you have entered does not belong to any account.</source>
        <translation>Введённый адрес электронной почты не принадлежит ни одной учётной записи.</translation>
    </message>
    <message>
        <source>The password you have entered is incorrect.</source>
        <translation>Введённый пароль неверен.</translation>
    </message>
    <message>
        <source>A user with this email already exists.</source>
        <translation>Пользователь с таким адресом электронной почты уже существует.</translation>
    </message>
    <message>
        <source>We are sorry. The server encountered an internal error and was unable to complete your request. Please try again.</source>
        <translation>Извините, на сервере произошла внутренняя ошибка и запрос не удалось выполнить. Пожалуйста, попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Unknown error occurred during logout. Contact the application&apos;s support team for more information.</source>
        <translation>При выходе произошла неизвестная ошибка. Обратитесь в службу поддержки приложения.</translation>
    </message>
    <message>
        <source>Internal sync error. Contact the application&apos;s support team for more information.</source>
        <translation>Внутренняя ошибка синхронизации. Обратитесь в службу поддержки приложения.</translation>
    </message>
    <message>
        <source>There was an issue during the sync. Please let us know about it. Error code: %1</source>
        <translation>Во время синхронизации возникла проблема. Пожалуйста, сообщите нам о ней. Код ошибки: %1</translation>
    </message>
    <message>
        <source>Active tasks:</source>
        <translation>Активные задачи:</translation>
    </message>
    <message>
        <source>Completed tasks:</source>
        <translation>Завершённые задачи:</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Срок</translation>
    </message>
    <message>
        <source>Also available:</source>
        <translation>Также доступны:</translation>
    </message>
    <message>
        <source>Completed:</source>
        <translation>Завершённые:</translation>
    </message>
</context>
<context>
    <name>GuiManager</name>
    <message>
        <source>Zelvora keeps running to show reminders while its window is closed.</source>
        <translation>Zelvora продолжает работать, чтобы показывать напоминания, пока её окно закрыто.</translation>
    </message>
</context>
<context>
    <name>QuitControls</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Показать</translation>
    </message>
</context>
<context>
    <name>RowDates</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Завтра</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Вчера</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Zelvora is already running but does not answer. Close it and start Zelvora again.</source>
        <translation>Zelvora уже запущена, но не отвечает. Закройте её и запустите Zelvora снова.</translation>
    </message>
    <message>
        <source>Another instance of Zelvora (process %1) uses the data folder but does not answer. Close it and start Zelvora again.</source>
        <translation>Другой экземпляр Zelvora (процесс %1) использует папку данных, но не отвечает. Закройте его и запустите Zelvora снова.</translation>
    </message>
    <message>
        <source>There is no space left on the disk of the data folder %1. Free some space, then start Zelvora again.</source>
        <translation>На диске с папкой данных %1 не осталось места. Освободите место и запустите Zelvora снова.</translation>
    </message>
    <message>
        <source>Unable to lock the data folder %1: Zelvora cannot write into it. Make it a folder you can write to, then start Zelvora again.</source>
        <translation>Не удалось заблокировать папку данных %1: Zelvora не может в неё записывать. Сделайте её доступной для записи и запустите Zelvora снова.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Unable to create the data folder %1.</source>
        <translation>Не удалось создать папку данных %1.</translation>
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
        <translation>Выход из Zelvora</translation>
    </message>
    <message>
        <source>Your typing has not been saved yet. Save it before quitting?</source>
        <translation>Введённый текст ещё не сохранён. Сохранить его перед выходом?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Не сохранять</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Save to New File</source>
        <translation>Сохранить в новый файл</translation>
    </message>
    <message>
        <source>Save and Quit</source>
        <translation>Сохранить и выйти</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Выйти без сохранения</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Contexts</source>
        <translation>Контексты</translation>
    </message>
    <message>
        <source>Daily Plan</source>
        <translation>План на день</translation>
    </message>
    <message>
        <source>Last synced: %1</source>
        <translation>Последняя синхронизация: %1</translation>
    </message>
    <message>
        <source>Last synced: today %1</source>
        <translation>Последняя синхронизация: сегодня %1</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Проекты</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Sync hasn&apos;t been performed yet</source>
        <translation>Синхронизация ещё не выполнялась</translation>
    </message>
    <message>
        <source>Synchronizing... %1%</source>
        <translation>Синхронизация... %1%</translation>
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
        <translation>Ошибка печати</translation>
    </message>
    <message>
        <source>No printers were found.</source>
        <translation>Принтеры не найдены.</translation>
    </message>
</context>
<context>
    <name>WindowStart</name>
    <message>
        <source>Database Error</source>
        <translation>Ошибка базы данных</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Ошибка приложения</translation>
    </message>
    <message>
        <source>Unable to deploy database. Please contact the application&apos;s support team for more information. The application will be closed.</source>
        <translation>Не удалось развернуть базу данных. Пожалуйста, обратитесь в службу поддержки приложения. Приложение будет закрыто.</translation>
    </message>
    <message>
        <source>Unable to start application. Please contact the application&apos;s support team for more information. The application will be closed.</source>
        <translation>Не удалось запустить приложение. Пожалуйста, обратитесь в службу поддержки приложения. Приложение будет закрыто.</translation>
    </message>
</context>
<context>
    <name>MainMenuBar</name>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Недавние проекты</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Go to</source>
        <translation>Перейти</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Окно</translation>
    </message>
    <message>
        <source>Close Zelvora</source>
        <translation>Закрыть Zelvora</translation>
    </message>
    <message>
        <source>Open Zelvora</source>
        <translation>Открыть Zelvora</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>About Zelvora</source>
        <translation>О программе Zelvora</translation>
    </message>
    <message>
        <source>Check Updates</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>Go to Website</source>
        <translation>Перейти на сайт</translation>
    </message>
    <message>
        <source>Report an Error...</source>
        <translation>Сообщить об ошибке...</translation>
    </message>
    <message>
        <source>Zelvora for Linux v%1</source>
        <translation>Zelvora для Linux v%1</translation>
    </message>
    <message>
        <source>Our blog</source>
        <translation>Наш блог</translation>
    </message>
    <message>
        <source>Zelvora on VK</source>
        <translation>Zelvora ВКонтакте</translation>
    </message>
    <message>
        <source>Zelvora on Facebook</source>
        <translation>Zelvora в Facebook</translation>
    </message>
    <message>
        <source>Zelvora on Twitter</source>
        <translation>Zelvora в Twitter</translation>
    </message>
    <message>
        <source>Subscribe to our news</source>
        <translation>Подписаться на новости</translation>
    </message>
</context>
<context>
    <name>MainActions</name>
    <message>
        <source>Add Task to Zelvo Box...</source>
        <translation>Задача в Zelvo Box...</translation>
    </message>
    <message>
        <source>Add New Task...</source>
        <translation>Новая задача...</translation>
    </message>
    <message>
        <source>Add New Project...</source>
        <translation>Новый проект...</translation>
    </message>
    <message>
        <source>Add New Folder...</source>
        <translation>Новая папка...</translation>
    </message>
    <message>
        <source>Add New Context...</source>
        <translation>Новый контекст...</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Синхронизировать</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Печать...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Delete Selected Object</source>
        <translation>Удалить выбранный объект</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>Daily Plan</source>
        <translation>План на день</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Проекты</translation>
    </message>
    <message>
        <source>Contexts</source>
        <translation>Контексты</translation>
    </message>
    <message>
        <source>Show/Hide Object Properties</source>
        <translation>Показать/скрыть свойства объекта</translation>
    </message>
    <message>
        <source>Hide Navigation Panel</source>
        <translation>Скрыть панель навигации</translation>
    </message>
    <message>
        <source>Show Navigation Panel</source>
        <translation>Показать панель навигации</translation>
    </message>
    <message>
        <source>Show/Hide Object Description</source>
        <translation>Показать/скрыть описание объекта</translation>
    </message>
</context>
<context>
    <name>ProjectAddMenu</name>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Задача</translation>
    </message>
</context>
<context>
    <name>ContextAddMenu</name>
    <message>
        <source>Context</source>
        <translation>Контекст</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Задача</translation>
    </message>
</context>
<context>
    <name>CountTexts</name>
    <message numerus="yes">
        <source>%n folder(s)</source>
        <translation>
            <numerusform>%n папка</numerusform>
            <numerusform>%n папки</numerusform>
            <numerusform>%n папок</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n project(s)</source>
        <translation>
            <numerusform>%n проект</numerusform>
            <numerusform>%n проекта</numerusform>
            <numerusform>%n проектов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n context(s)</source>
        <translation>
            <numerusform>%n контекст</numerusform>
            <numerusform>%n контекста</numerusform>
            <numerusform>%n контекстов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n задача</numerusform>
            <numerusform>%n задачи</numerusform>
            <numerusform>%n задач</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>No projects</source>
        <translation>Нет проектов</translation>
    </message>
    <message>
        <source>No tasks</source>
        <translation>Нет задач</translation>
    </message>
</context>
<context>
    <name>RowRules</name>
    <message>
        <source>Delete Task</source>
        <translation>Удалить задачу</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Удалить проект</translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation>Удалить папку</translation>
    </message>
    <message>
        <source>Delete Context</source>
        <translation>Удалить контекст</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this task?</source>
        <translation>Вы уверены, что хотите удалить эту задачу?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this project and all of its tasks?</source>
        <translation>Вы уверены, что хотите удалить этот проект и все его задачи?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this folder and all of its content?</source>
        <translation>Вы уверены, что хотите удалить эту папку и всё её содержимое?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this context?</source>
        <translation>Вы уверены, что хотите удалить этот контекст?</translation>
    </message>
    <message>
        <source>This operation will remove all instances of this repetitive task from all dates. Are you sure you want to proceed?</source>
        <translation>Будут удалены все повторения этой задачи на всех датах. Продолжить?</translation>
    </message>
    <message>
        <source>Delete objects</source>
        <translation>Удалить объекты</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all these objects?</source>
        <translation>Вы уверены, что хотите удалить все эти объекты?</translation>
    </message>
</context>
<context>
    <name>TaskListDelegate</name>
    <message>
        <source>Input task name</source>
        <translation>Введите название задачи</translation>
    </message>
    <message>
        <source>start date:</source>
        <translation>начало:</translation>
    </message>
    <message>
        <source>due date:</source>
        <translation>срок:</translation>
    </message>
    <message>
        <source>Mark as not complete</source>
        <translation>Отметить как невыполненное</translation>
    </message>
    <message>
        <source>Mark as completed</source>
        <translation>Отметить как выполненное</translation>
    </message>
    <message>
        <source>Go to this project</source>
        <translation>Перейти к проекту</translation>
    </message>
    <message>
        <source>Go to this context</source>
        <translation>Перейти к контексту</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Изменить задачу</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>Delete Task</source>
        <translation>Удалить задачу</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
</context>
<context>
    <name>ProjectListDelegate</name>
    <message>
        <source>start date:</source>
        <translation>начало:</translation>
    </message>
    <message>
        <source>due date:</source>
        <translation>срок:</translation>
    </message>
    <message>
        <source>Mark as not complete</source>
        <translation>Отметить как невыполненное</translation>
    </message>
    <message>
        <source>Mark as completed</source>
        <translation>Отметить как выполненное</translation>
    </message>
    <message>
        <source>Add a task to this project</source>
        <translation>Добавить задачу в проект</translation>
    </message>
    <message>
        <source>Edit Project</source>
        <translation>Изменить проект</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Удалить проект</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
</context>
<context>
    <name>FolderListDelegate</name>
    <message>
        <source>Add a project to this folder</source>
        <translation>Добавить проект в папку</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Изменить папку</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation>Удалить папку</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
</context>
<context>
    <name>ContextListDelegate</name>
    <message>
        <source>Add a task to this context</source>
        <translation>Добавить задачу в контекст</translation>
    </message>
    <message>
        <source>Edit Context</source>
        <translation>Изменить контекст</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>Delete Context</source>
        <translation>Удалить контекст</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
</context>
<context>
    <name>StyledTextArea</name>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
</context>
<context>
    <name>ObjectLabel</name>
    <message>
        <source>No folder</source>
        <translation>Без папки</translation>
    </message>
    <message>
        <source>No context</source>
        <translation>Без контекста</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>One Step Actions</source>
        <translation>Одношаговые действия</translation>
    </message>
</context>
<context>
    <name>MessagePopup</name>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SearchTextField</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>EditItemHeader</name>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ContextsPage</name>
    <message>
        <source>Contexts are basically tags you can use to group tasks from different projects by place, tools and other attributes.</source>
        <translation>Контексты — это, по сути, метки, которыми можно группировать задачи из разных проектов по месту, инструментам и другим признакам.</translation>
    </message>
    <message>
        <source>We added some sample contexts for your convenience but please feel free to create your own using the + button.</source>
        <translation>Для удобства мы добавили несколько контекстов для примера, но не стесняйтесь создавать свои кнопкой +.</translation>
    </message>
    <message>
        <source>Delete Context</source>
        <translation>Удалить контекст</translation>
    </message>
    <message>
        <source>Paste error</source>
        <translation>Ошибка вставки</translation>
    </message>
    <message>
        <source>One can paste only tasks or contexts into this list.</source>
        <translation>В этот список можно вставлять только задачи и контексты.</translation>
    </message>
    <message>
        <source>Context '%1'</source>
        <translation>Контекст «%1»</translation>
    </message>
    <message>
        <source>Press + to add a task</source>
        <translation>Нажмите +, чтобы добавить задачу</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Выполненные</translation>
    </message>
    <message>
        <source>Contexts</source>
        <translation>Контексты</translation>
    </message>
    <message>
        <source>No context</source>
        <translation>Без контекста</translation>
    </message>
    <message>
        <source>Add a task to this context</source>
        <translation>Добавить задачу в этот контекст</translation>
    </message>
    <message>
        <source>Edit Context</source>
        <translation>Изменить контекст</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Our recommendations on using Contexts:</source>
        <translation>Наши рекомендации по использованию контекстов:</translation>
    </message>
    <message>
        <source>Press + to add a task to this Context</source>
        <translation>Нажмите +, чтобы добавить задачу в этот контекст</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Добавить задачу</translation>
    </message>
    <message>
        <source>Add Context</source>
        <translation>Добавить контекст</translation>
    </message>
    <message>
        <source>Export the list to PDF</source>
        <translation>Экспортировать список в PDF</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
</context>
<context>
    <name>DailyPlanPage</name>
    <message>
        <source>Daily Plan</source>
        <translation>План на день</translation>
    </message>
    <message>
        <source>Tasks for</source>
        <translation>Задачи на</translation>
    </message>
    <message>
        <source>Press + to add a task to this date</source>
        <translation>Нажмите +, чтобы добавить задачу на эту дату</translation>
    </message>
    <message>
        <source>Also available</source>
        <translation>Также доступны</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Выполненные</translation>
    </message>
    <message>
        <source>Here you will find your daily task lists</source>
        <translation>Здесь будут ваши списки задач на день</translation>
    </message>
    <message>
        <source>No tasks for this day yet</source>
        <translation>На этот день задач пока нет</translation>
    </message>
    <message>
        <source>Press + to add a task for Today</source>
        <translation>Нажмите +, чтобы добавить задачу на сегодня</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Добавить задачу</translation>
    </message>
    <message>
        <source>Export the list to PDF</source>
        <translation>Экспортировать список в PDF</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Quick Date Selection</source>
        <translation>Быстрый выбор даты</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Завтра</translation>
    </message>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n задача</numerusform>
            <numerusform>%n задачи</numerusform>
            <numerusform>%n задач</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MethodPage</name>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>Basics</source>
        <translation>Основы</translation>
    </message>
    <message>
        <source>Articles</source>
        <translation>Статьи</translation>
    </message>
    <message>
        <source>Books</source>
        <translation>Книги</translation>
    </message>
</context>
<context>
    <name>ProjectsPage</name>
    <message>
        <source>Delete Folder</source>
        <translation>Удалить папку</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Удалить проект</translation>
    </message>
    <message>
        <source>Paste error</source>
        <translation>Ошибка вставки</translation>
    </message>
    <message>
        <source>One can paste only tasks into this list.</source>
        <translation>В этот список можно вставлять только задачи.</translation>
    </message>
    <message>
        <source>One can paste only folders or projects into this list.</source>
        <translation>В этот список можно вставлять только папки и проекты.</translation>
    </message>
    <message>
        <source>Project '%1'</source>
        <translation>Проект «%1»</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Выполненные</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Проекты</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Добавить задачу</translation>
    </message>
    <message>
        <source>Export the list to PDF</source>
        <translation>Экспортировать список в PDF</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Добавить папку</translation>
    </message>
    <message>
        <source>Add Project</source>
        <translation>Добавить проект</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Add a project to this folder</source>
        <translation>Добавить проект в эту папку</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Изменить папку</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Mark as completed</source>
        <translation>Отметить как выполненный</translation>
    </message>
    <message>
        <source>Add a task to this project</source>
        <translation>Добавить задачу в этот проект</translation>
    </message>
    <message>
        <source>Edit Project</source>
        <translation>Изменить проект</translation>
    </message>
    <message>
        <source>Here you can group your Projects. A Project is a particular outcome (goal) and a set of tasks you need to complete to achieve it</source>
        <translation>Здесь можно группировать проекты. Проект — это определённый результат (цель) и набор задач, которые нужно выполнить, чтобы его достичь</translation>
    </message>
    <message>
        <source>1-step actions is a system list that contains all the tasks that don't have a parent Project yet</source>
        <translation>Одношаговые действия — системный список всех задач, у которых ещё нет своего проекта</translation>
    </message>
    <message>
        <source>Our recommendations on using Projects:</source>
        <translation>Наши рекомендации по использованию проектов:</translation>
    </message>
    <message>
        <source>This is the main section where you manage your task lists (aka Projects).</source>
        <translation>Это главный раздел, где вы управляете своими списками задач (проектами).</translation>
    </message>
    <message>
        <source>Use folders to group them by category.</source>
        <translation>Группируйте их по категориям с помощью папок.</translation>
    </message>
    <message>
        <source>For your convenience we created 3 sample folders but don't hesitate to create your own using the + button</source>
        <translation>Для удобства мы создали 3 папки для примера, но не стесняйтесь создавать свои кнопкой +</translation>
    </message>
</context>
<context>
    <name>SearchPage</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>No items found</source>
        <translation>Ничего не найдено</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <source>Calendar setup</source>
        <translation>Настройка календаря</translation>
    </message>
    <message>
        <source>App passcode</source>
        <translation>Код доступа</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>Язык приложения</translation>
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
        <translation>Нажмите +, чтобы добавить задачу</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Выполненные</translation>
    </message>
    <message>
        <source>Zelvo Box is a special inbox for incoming tasks, quick notes and spontaneous ideas that appear during the day</source>
        <translation>Zelvo Box — особый ящик для входящих задач, быстрых заметок и внезапных идей, которые появляются в течение дня</translation>
    </message>
    <message>
        <source>Press + to add a task into Zelvo Box</source>
        <translation>Нажмите +, чтобы добавить задачу в Zelvo Box</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Добавить задачу</translation>
    </message>
    <message>
        <source>Export the list to PDF</source>
        <translation>Экспортировать список в PDF</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n задача</numerusform>
            <numerusform>%n задачи</numerusform>
            <numerusform>%n задач</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CheckUpdateWindow</name>
    <message>
        <source>Zelvora Update</source>
        <translation>Обновление Zelvora</translation>
    </message>
    <message>
        <source>Check Updates</source>
        <translation>Проверка обновлений</translation>
    </message>
    <message>
        <source>Updates are not configured.</source>
        <translation>Обновления не настроены.</translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <translation>Проверка обновлений...</translation>
    </message>
</context>
<context>
    <name>UpdateAvailablePopup</name>
    <message>
        <source>New update</source>
        <translation>Новое обновление</translation>
    </message>
    <message>
        <source>Version %1 is available</source>
        <translation>Доступна версия %1</translation>
    </message>
    <message>
        <source>Changes:</source>
        <translation>Изменения:</translation>
    </message>
    <message>
        <source>Downloading:</source>
        <translation>Загрузка:</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Пропустить</translation>
    </message>
</context>
<context>
    <name>WhatsNewPopup</name>
    <message>
        <source>What&apos;s New</source>
        <translation>Что нового</translation>
    </message>
    <message>
        <source>Ok, sweet!</source>
        <translation>Отлично!</translation>
    </message>
</context>
<context>
    <name>WelcomeWizardPopup</name>
    <message>
        <source>Welcome to Zelvora</source>
        <translation>Добро пожаловать в Zelvora</translation>
    </message>
    <message>
        <source>Zelvora is a personal organizer that will help you manage your goals and tasks effectively</source>
        <translation>Zelvora — личный органайзер, который поможет вам эффективно управлять целями и задачами</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Choose one or several phrases that 
suit you the most</source>
        <translation>Выберите одну или несколько фраз, 
которые подходят вам больше всего</translation>
    </message>
    <message>
        <source>I want to figure out how to organize my goals, tasks and ideas</source>
        <translation>Хочу разобраться, как упорядочить свои цели, задачи и идеи</translation>
    </message>
    <message>
        <source>I want to manage my daily schedule more effectively</source>
        <translation>Хочу эффективнее управлять своим распорядком дня</translation>
    </message>
    <message>
        <source>I need a more systematic approach to planning my activities</source>
        <translation>Мне нужен более системный подход к планированию дел</translation>
    </message>
    <message>
        <source>I need a convenient reminders system</source>
        <translation>Мне нужна удобная система напоминаний</translation>
    </message>
    <message>
        <source>I have a lot of tasks and need to put them in order</source>
        <translation>У меня много задач, и их нужно привести в порядок</translation>
    </message>
    <message>
        <source>I want to get rid of the feeling that my life is total zelvo</source>
        <translation>Хочу избавиться от ощущения, что моя жизнь — сплошное zelvo</translation>
    </message>
    <message>
        <source>I need an organizer that is suitable for the GTD method</source>
        <translation>Мне нужен органайзер, подходящий для метода GTD</translation>
    </message>
</context>
<context>
    <name>AboutPopup</name>
    <message>
        <source>Zelvora
for %1</source>
        <translation>Zelvora
для %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Don&apos;t forget to download&lt;br&gt;our mobile app&lt;br&gt;from </source>
        <translation>Не забудьте скачать&lt;br&gt;наше мобильное приложение&lt;br&gt;с сайта </translation>
    </message>
    <message>
        <source>Privacy policy</source>
        <translation>Политика конфиденциальности</translation>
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
        <translation>Отправлено из Zelvora — приложения для управления задачами для предпринимателей, стартапов и творческих людей: </translation>
    </message>
    <message>
        <source>The rest of the list is left out: it is too long for an e-mail.</source>
        <translation>Остальная часть списка опущена: он слишком длинный для письма.</translation>
    </message>
    <message>
        <source>Unable to create a directory %1. Please, create it manually and then try again.</source>
        <translation>Не удалось создать папку %1. Создайте её вручную и повторите попытку.</translation>
    </message>
    <message>
        <source>Zelvora</source>
        <translation>Zelvora</translation>
    </message>
    <message>
        <source>Unable to write the file %1.</source>
        <translation>Не удалось записать файл %1.</translation>
    </message>
</context>
<context>
    <name>BooksPage</name>
    <message>
        <source>A Week Without Hurry</source>
        <translation>Неделя без спешки</translation>
    </message>
    <message>
        <source>Small Steps</source>
        <translation>Маленькие шаги</translation>
    </message>
    <message>
        <source>Clear Desk, Clear Head</source>
        <translation>Чистый стол, ясная голова</translation>
    </message>
    <message>
        <source>The Zelvora team</source>
        <translation>Команда Zelvora</translation>
    </message>
</context>
<context>
    <name>ArticlesPage</name>
    <message>
        <source>A weekly review in twenty minutes</source>
        <translation>Обзор недели за двадцать минут</translation>
    </message>
    <message>
        <source>The two-minute rule</source>
        <translation>Правило двух минут</translation>
    </message>
    <message>
        <source>Blocks of focused work</source>
        <translation>Блоки сосредоточенной работы</translation>
    </message>
</context>
<context>
    <name>BasicsPage</name>
    <message>
        <source>What is a Project?</source>
        <translation>Что такое проект?</translation>
    </message>
    <message>
        <source>Projects Tips</source>
        <translation>Советы по проектам</translation>
    </message>
    <message>
        <source>Categories and Folders</source>
        <translation>Категории и папки</translation>
    </message>
    <message>
        <source>Planning Your Day</source>
        <translation>Планирование дня</translation>
    </message>
    <message>
        <source>Context Task Lists</source>
        <translation>Списки задач по контекстам</translation>
    </message>
    <message>
        <source>How To Use Zelvo Box</source>
        <translation>Как пользоваться Zelvo Box</translation>
    </message>
    <message>
        <source>Cloud Sync</source>
        <translation>Облачная синхронизация</translation>
    </message>
    <message>
        <source>Recurring Tasks</source>
        <translation>Повторяющиеся задачи</translation>
    </message>
    <message>
        <source>Using Hotkeys</source>
        <translation>Горячие клавиши</translation>
    </message>
    <message>
        <source>Zelvora for Mobile</source>
        <translation>Zelvora для телефона</translation>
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
        <translation>Надеемся, вам нравится приложение!</translation>
    </message>
    <message>
        <source>Could you rate us on our website? That would really help. Thanks!</source>
        <translation>Не могли бы вы оценить нас на нашем сайте? Это очень поможет. Спасибо!</translation>
    </message>
    <message>
        <source>Rate the app</source>
        <translation>Оценить приложение</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Напомнить позже</translation>
    </message>
    <message>
        <source>No, thanks</source>
        <translation>Нет, спасибо</translation>
    </message>
</context>
<context>
    <name>DateTimeEditPopup</name>
    <message>
        <source>Today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Завтра</translation>
    </message>
    <message>
        <source>No Date</source>
        <translation>Без даты</translation>
    </message>
</context>
<context>
    <name>DateTimeEdit</name>
    <message>
        <source>No Date</source>
        <translation>Без даты</translation>
    </message>
</context>
<context>
    <name>ListPlaceholder</name>
    <message>
        <source>Learn more</source>
        <translation>Подробнее</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>No context</source>
        <translation>Без контекста</translation>
    </message>
</context>
<context>
    <name>EditItem</name>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>This object was removed. Your changes were not saved.</source>
        <translation>Этот объект был удалён. Изменения не сохранены.</translation>
    </message>
</context>
<context>
    <name>EditSave</name>
    <message>
        <source>Please input task name.</source>
        <translation>Пожалуйста, введите название задачи.</translation>
    </message>
    <message>
        <source>Please input project name.</source>
        <translation>Пожалуйста, введите название проекта.</translation>
    </message>
    <message>
        <source>Please input folder name.</source>
        <translation>Пожалуйста, введите название папки.</translation>
    </message>
    <message>
        <source>Please input context name.</source>
        <translation>Пожалуйста, введите название контекста.</translation>
    </message>
    <message>
        <source>Due Date can&apos;t be earlier than Start Date. Please correct the dates.</source>
        <translation>Дата окончания не может быть раньше даты начала. Пожалуйста, исправьте даты.</translation>
    </message>
    <message>
        <source>A folder can&apos;t be placed in itself or in one of its subfolders.</source>
        <translation>Папку нельзя поместить в саму себя или в одну из её вложенных папок.</translation>
    </message>
    <message>
        <source>A context can&apos;t be placed in itself or in one of its subcontexts.</source>
        <translation>Контекст нельзя поместить в самого себя или в один из его вложенных контекстов.</translation>
    </message>
</context>
<context>
    <name>ReminderFragment</name>
    <message>
        <source>start</source>
        <translation>начала</translation>
    </message>
    <message>
        <source>deadline</source>
        <translation>окончания</translation>
    </message>
    <message>
        <source>When task is active</source>
        <translation>Когда задача активна</translation>
    </message>
    <message>
        <source>When task is overdue</source>
        <translation>Когда задача просрочена</translation>
    </message>
    <message>
        <source>5 min before %1</source>
        <translation>За 5 минут до %1</translation>
    </message>
    <message>
        <source>15 min before %1</source>
        <translation>За 15 минут до %1</translation>
    </message>
    <message>
        <source>30 min before %1</source>
        <translation>За 30 минут до %1</translation>
    </message>
    <message>
        <source>1 hour before %1</source>
        <translation>За 1 час до %1</translation>
    </message>
    <message>
        <source>2 hours before %1</source>
        <translation>За 2 часа до %1</translation>
    </message>
    <message>
        <source>3 hours before %1</source>
        <translation>За 3 часа до %1</translation>
    </message>
    <message>
        <source>1 day before %1</source>
        <translation>За 1 день до %1</translation>
    </message>
    <message>
        <source>2 days before %1</source>
        <translation>За 2 дня до %1</translation>
    </message>
</context>
<context>
    <name>DateTimeFragment</name>
    <message>
        <source>No Date</source>
        <translation>Без даты</translation>
    </message>
</context>
<context>
    <name>TaskInfoContent</name>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Input task name</source>
        <translation>Введите название задачи</translation>
    </message>
    <message>
        <source>Input memo text</source>
        <translation>Введите заметку</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Дата начала</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Срок</translation>
    </message>
</context>
<context>
    <name>ProjectInfoContent</name>
    <message>
        <source>Input project name</source>
        <translation>Введите название проекта</translation>
    </message>
    <message>
        <source>Input memo text</source>
        <translation>Введите заметку</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Дата начала</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Срок</translation>
    </message>
    <message>
        <source>Project status</source>
        <translation>Проект выполнен</translation>
    </message>
</context>
<context>
    <name>FolderInfoContent</name>
    <message>
        <source>Input folder name</source>
        <translation>Введите название папки</translation>
    </message>
</context>
<context>
    <name>ContextInfoContent</name>
    <message>
        <source>Input context name</source>
        <translation>Введите название контекста</translation>
    </message>
</context>
<context>
    <name>NestedObjectContent</name>
    <message>
        <source>Input memo text</source>
        <translation>Введите заметку</translation>
    </message>
</context>
<context>
    <name>NewTaskPopup</name>
    <message>
        <source>New task</source>
        <translation>Новая задача</translation>
    </message>
</context>
<context>
    <name>NewProjectPopup</name>
    <message>
        <source>New project</source>
        <translation>Новый проект</translation>
    </message>
</context>
<context>
    <name>NewFolderPopup</name>
    <message>
        <source>New folder</source>
        <translation>Новая папка</translation>
    </message>
</context>
<context>
    <name>NewContextPopup</name>
    <message>
        <source>New context</source>
        <translation>Новый контекст</translation>
    </message>
</context>
<context>
    <name>NewObjectSave</name>
    <message>
        <source>Save Error</source>
        <translation>Ошибка сохранения</translation>
    </message>
</context>
<context>
    <name>TaskRepetitionFragment</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Unfortunately with monthly repeating tasks it&apos;s impossible to set due date to 29, 30 and 31.</source>
        <translation>К сожалению, у задач, повторяющихся каждый месяц, срок не может приходиться на 29, 30 и 31 число.</translation>
    </message>
    <message>
        <source>Create a repetition</source>
        <translation>Создать повторение</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Неделя</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Каждый день</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Каждую неделю</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Каждый месяц</translation>
    </message>
    <message numerus="yes">
        <source>Every %n day(s)</source>
        <translation>
            <numerusform>Каждый %n день</numerusform>
            <numerusform>Каждые %n дня</numerusform>
            <numerusform>Каждые %n дней</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n week(s)</source>
        <translation>
            <numerusform>Каждую %n неделю</numerusform>
            <numerusform>Каждые %n недели</numerusform>
            <numerusform>Каждые %n недель</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n month(s)</source>
        <translation>
            <numerusform>Каждый %n месяц</numerusform>
            <numerusform>Каждые %n месяца</numerusform>
            <numerusform>Каждые %n месяцев</numerusform>
        </translation>
    </message>
    <message>
        <source>No repetition</source>
        <translation>Без повторения</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Вс</translation>
    </message>
    <message>
        <source>Next start date: %1</source>
        <translation>Следующее начало: %1</translation>
    </message>
    <message>
        <source>Next due date: %1</source>
        <translation>Следующий срок: %1</translation>
    </message>
</context>
<context>
    <name>ReminderPopup</name>
    <message>
        <source>This task is already started so we can&apos;t set a reminder for the start date</source>
        <translation>Задача уже началась, поэтому напоминание о начале поставить нельзя</translation>
    </message>
    <message>
        <source>This task is overdue so we can&apos;t set a reminder</source>
        <translation>Задача просрочена, поэтому напоминание поставить нельзя</translation>
    </message>
    <message>
        <source>Clear reminders</source>
        <translation>Удалить напоминания</translation>
    </message>
</context>
<context>
    <name>ReminderTitles</name>
    <message>
        <source>start</source>
        <translation>начала</translation>
    </message>
    <message>
        <source>deadline</source>
        <translation>срока</translation>
    </message>
    <message>
        <source>When task is active</source>
        <translation>Когда задача становится активной</translation>
    </message>
    <message>
        <source>When task is overdue</source>
        <translation>Когда задача просрочена</translation>
    </message>
    <message>
        <source>5 min before %1</source>
        <translation>За 5 мин до %1</translation>
    </message>
    <message>
        <source>15 min before %1</source>
        <translation>За 15 мин до %1</translation>
    </message>
    <message>
        <source>30 min before %1</source>
        <translation>За 30 мин до %1</translation>
    </message>
    <message>
        <source>1 hour before %1</source>
        <translation>За 1 час до %1</translation>
    </message>
    <message>
        <source>2 hours before %1</source>
        <translation>За 2 часа до %1</translation>
    </message>
    <message>
        <source>3 hours before %1</source>
        <translation>За 3 часа до %1</translation>
    </message>
    <message>
        <source>1 day before %1</source>
        <translation>За 1 день до %1</translation>
    </message>
    <message>
        <source>2 days before %1</source>
        <translation>За 2 дня до %1</translation>
    </message>
</context>
<context>
    <name>GeneralPage</name>
    <message>
        <source>Show completed tasks</source>
        <translation>Показывать выполненные задачи</translation>
    </message>
    <message>
        <source>Show completed projects</source>
        <translation>Показывать выполненные проекты</translation>
    </message>
    <message>
        <source>Show the &quot;Also available&quot; section in Daily Plan</source>
        <translation>Показывать раздел «Также доступно» в плане на день</translation>
    </message>
    <message>
        <source>UI Scale Factor:</source>
        <translation>Масштаб интерфейса:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Default Start Time:</source>
        <translation>Время начала по умолчанию:</translation>
    </message>
    <message>
        <source>Default Due Time:</source>
        <translation>Срок по умолчанию:</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Оформление</translation>
    </message>
    <message>
        <source>App theme color</source>
        <translation>Цвет темы приложения</translation>
    </message>
    <message>
        <source>Show Badge on App Icon</source>
        <translation>Показывать число на значке приложения</translation>
    </message>
</context>
<context>
    <name>AppLanguagePage</name>
    <message>
        <source>App language</source>
        <translation>Язык приложения</translation>
    </message>
</context>
<context>
    <name>SyncPage</name>
    <message>
        <source>Sync</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>If you logout, all the data which hasn’t been synced will be lost. Are you sure you want to continue?</source>
        <translation>Если вы выйдете, все несинхронизированные данные будут потеряны. Продолжить?</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>Создать аккаунт</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Эл. почта:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Сменить пароль</translation>
    </message>
    <message>
        <source>Enter your email</source>
        <translation>Введите адрес эл. почты</translation>
    </message>
    <message>
        <source>Enter your password</source>
        <translation>Введите пароль</translation>
    </message>
    <message>
        <source>Subscribe to our news</source>
        <translation>Подписаться на наши новости</translation>
    </message>
    <message>
        <source>Reset Password</source>
        <translation>Сбросить пароль</translation>
    </message>
    <message>
        <source>Enter your old password</source>
        <translation>Введите старый пароль</translation>
    </message>
    <message>
        <source>Repeat your new password</source>
        <translation>Повторите новый пароль</translation>
    </message>
    <message>
        <source>Repeat your password</source>
        <translation>Повторите пароль</translation>
    </message>
</context>
<context>
    <name>AccountForm</name>
    <message>
        <source>Wrong email</source>
        <translation>Неверный адрес</translation>
    </message>
    <message>
        <source>Please enter your correct email address.</source>
        <translation>Введите правильный адрес электронной почты.</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Please enter your password.</source>
        <translation>Введите пароль.</translation>
    </message>
    <message>
        <source>Passwords don’t match, please check.</source>
        <translation>Пароли не совпадают, проверьте их.</translation>
    </message>
    <message>
        <source>Fields are not filled</source>
        <translation>Поля не заполнены</translation>
    </message>
    <message>
        <source>Please fill all the fields.</source>
        <translation>Заполните все поля.</translation>
    </message>
    <message>
        <source>Wrong new password</source>
        <translation>Неверный новый пароль</translation>
    </message>
    <message>
        <source>New passwords don’t match, please check.</source>
        <translation>Новые пароли не совпадают, проверьте их.</translation>
    </message>
    <message>
        <source>Login Successful</source>
        <translation>Вход выполнен</translation>
    </message>
    <message>
        <source>You have successfully logged in!</source>
        <translation>Вы успешно вошли в аккаунт!</translation>
    </message>
    <message>
        <source>Registration Successful</source>
        <translation>Регистрация завершена</translation>
    </message>
    <message>
        <source>Congratulations! Your registration is complete.</source>
        <translation>Поздравляем! Регистрация завершена.</translation>
    </message>
    <message>
        <source>Password Reset Successful</source>
        <translation>Пароль сброшен</translation>
    </message>
    <message>
        <source>Your password has been reset. You new password will be sent to you via e-mail.</source>
        <translation>Ваш пароль сброшен. Новый пароль будет отправлен вам по электронной почте.</translation>
    </message>
    <message>
        <source>Password Change Successful</source>
        <translation>Пароль изменён</translation>
    </message>
    <message>
        <source>Your password has been changed!</source>
        <translation>Ваш пароль изменён!</translation>
    </message>
</context>
<context>
    <name>CalendarSetupPage</name>
    <message>
        <source>The last export, on %1, stopped: %2 Zelvora will try again by itself.</source>
        <translation>Последний экспорт (%1) прервался: %2 Zelvora повторит его сама.</translation>
    </message>
    <message>
        <source>Calendar setup</source>
        <translation>Настройка календаря</translation>
    </message>
    <message>
        <source>Google Calendar</source>
        <translation>Google Календарь</translation>
    </message>
    <message>
        <source>Outlook Calendar</source>
        <translation>Календарь Outlook</translation>
    </message>
    <message>
        <source>System calendar</source>
        <translation>Системный календарь</translation>
    </message>
    <message>
        <source>Tasks with due dates, but without start dates</source>
        <translation>Задачи со сроком, но без даты начала</translation>
    </message>
    <message>
        <source>Don&apos;t export</source>
        <translation>Не экспортировать</translation>
    </message>
    <message>
        <source>Export as &quot;all day&quot; events</source>
        <translation>Экспортировать как события «на весь день»</translation>
    </message>
    <message>
        <source>Tasks with start date and due date set to different dates</source>
        <translation>Задачи, у которых дата начала и срок приходятся на разные дни</translation>
    </message>
    <message>
        <source>Export &quot;as is&quot;</source>
        <translation>Экспортировать «как есть»</translation>
    </message>
    <message>
        <source>Export as &quot;all day&quot; events on the due dates</source>
        <translation>Экспортировать как события «на весь день» в день срока</translation>
    </message>
    <message>
        <source>Export task completion flag</source>
        <translation>Экспортировать отметку о выполнении</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспортировать</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Системный</translation>
    </message>
    <message>
        <source>Automatically export Zelvora tasks to your calendar</source>
        <translation>Автоматический экспорт задач Zelvora в ваш календарь</translation>
    </message>
    <message>
        <source>Not available: no desktop calendar (Evolution Data Server) was found</source>
        <translation>Недоступно: календарь рабочего стола (Evolution Data Server) не найден</translation>
    </message>
    <message>
        <source>Not available: no client ID for its sign-in is set</source>
        <translation>Недоступно: не задан идентификатор клиента для входа</translation>
    </message>
    <message>
        <source>Link your system calendar, or a Google or Outlook Calendar account, to automatically export your tasks from Zelvora to your calendar.</source>
        <translation>Подключите системный календарь или аккаунт Google Календаря или календаря Outlook, чтобы задачи из Zelvora автоматически экспортировались в ваш календарь.</translation>
    </message>
    <message>
        <source>Only tasks with due dates will be exported. Please note that calendar events won&apos;t appear in Zelvora.</source>
        <translation>Экспортируются только задачи со сроком. Обратите внимание: события календаря не появятся в Zelvora.</translation>
    </message>
    <message>
        <source>%1 Calendar authorization failed. Please link your account again.</source>
        <translation>Не удалось авторизоваться в календаре %1. Подключите аккаунт ещё раз.</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Игнорировать</translation>
    </message>
    <message>
        <source>Export to calendar:</source>
        <translation>Экспорт в календарь:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Export settings:</source>
        <translation>Настройки экспорта:</translation>
    </message>
</context>
<context>
    <name>PasscodePage</name>
    <message>
        <source>App passcode</source>
        <translation>Код доступа</translation>
    </message>
    <message>
        <source>Please enter your passcode this one last time in order to switch it off</source>
        <translation>Введите код доступа в последний раз, чтобы отключить его</translation>
    </message>
    <message>
        <source>Please enter your current passcode in order to change it</source>
        <translation>Введите текущий код доступа, чтобы изменить его</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>ВЫКЛ</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ВКЛ</translation>
    </message>
    <message>
        <source>To protect your Zelvora data from unsolicited access you can set a passcode.</source>
        <translation>Чтобы защитить данные Zelvora от постороннего доступа, можно установить код доступа.</translation>
    </message>
    <message>
        <source>The app will require it on each launch similarly to how your sim-card or phone pin-code works.</source>
        <translation>Приложение будет запрашивать его при каждом запуске — так же, как PIN-код SIM-карты или телефона.</translation>
    </message>
    <message>
        <source>Please enter your new passcode</source>
        <translation>Введите новый код доступа</translation>
    </message>
    <message>
        <source>Please enter your app passcode</source>
        <translation>Введите код доступа</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>Код:</translation>
    </message>
    <message>
        <source>Enter your passcode</source>
        <translation>Введите код доступа</translation>
    </message>
    <message>
        <source>Re-type your passcode</source>
        <translation>Повторите код доступа</translation>
    </message>
    <message>
        <source>Save Passcode</source>
        <translation>Сохранить код</translation>
    </message>
    <message>
        <source>Change Passcode</source>
        <translation>Сменить код</translation>
    </message>
    <message>
        <source>Require passcode when:</source>
        <translation>Запрашивать код, когда:</translation>
    </message>
    <message>
        <source>App opens (normal mode)</source>
        <translation>Приложение запускается (обычный режим)</translation>
    </message>
    <message>
        <source>App window becomes active (paranoid mode)</source>
        <translation>Окно приложения становится активным (строгий режим)</translation>
    </message>
</context>
<context>
    <name>PasscodeEntry</name>
    <message>
        <source>Passcode should be at least 6 characters long</source>
        <translation>Код доступа должен содержать не менее 6 символов</translation>
    </message>
    <message>
        <source>Please make sure you typed the same passcode into both fields</source>
        <translation>Убедитесь, что в оба поля введён один и тот же код</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Your new passcode can&apos;t be the same as your old one</source>
        <translation>Новый код доступа не может совпадать со старым</translation>
    </message>
    <message>
        <source>The passcode could not be saved. Please try again.</source>
        <translation>Не удалось сохранить код доступа. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>PasscodeCheckContent</name>
    <message>
        <source>Remove Passcode</source>
        <translation>Удалить код доступа</translation>
    </message>
</context>
<context>
    <name>CheckPasscodePopup</name>
    <message>
        <source>Please enter your app passcode</source>
        <translation>Введите код доступа</translation>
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
        <translation>Удаление данных</translation>
    </message>
    <message>
        <source>We had to erase your data and passcode settings because you entered a wrong passcode 10 times in a row. In order to restore your data please login to your account in the Sync settings menu</source>
        <translation>Нам пришлось удалить ваши данные и настройки кода доступа, потому что неверный код был введён 10 раз подряд. Чтобы восстановить данные, войдите в свой аккаунт в настройках синхронизации</translation>
    </message>
    <message>
        <source>The passcode is incorrect. Please note that we will erase the app data if you enter incorrect passcodes for 10 times in a row</source>
        <translation>Неверный код доступа. Обратите внимание: после 10 неверных попыток подряд данные приложения будут удалены</translation>
    </message>
    <message>
        <source>The passcode is incorrect. Please try again.</source>
        <translation>Неверный код доступа. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Remove Passcode</source>
        <translation>Удалить код доступа</translation>
    </message>
    <message>
        <source>Are you sure you want to remove your passcode? Please note that it will erase all the Zelvora data locally stored on this PC. If you had sync set up and running, you will need to login to your Zelvora account again in order to restore it.</source>
        <translation>Удалить код доступа? Обратите внимание: будут удалены все данные Zelvora, хранящиеся на этом компьютере. Если у вас была настроена синхронизация, войдите в аккаунт Zelvora ещё раз, чтобы восстановить их.</translation>
    </message>
    <message>
        <source>We need one more click to make sure you&apos;re ok with erasing all your local data. Still want to remove your passcode and Zelvora data from this computer?</source>
        <translation>Нужно ещё одно подтверждение, что вы согласны удалить все локальные данные. Удалить код доступа и данные Zelvora с этого компьютера?</translation>
    </message>
    <message>
        <source>Unable to erase data</source>
        <translation>Не удалось удалить данные</translation>
    </message>
    <message>
        <source>Your data could not be erased, so the app stays locked. Please make sure the app&apos;s data folder can be written to, then enter your passcode or try again.</source>
        <translation>Не удалось удалить данные, поэтому приложение остаётся заблокированным. Убедитесь, что в папку данных приложения можно записывать, затем введите код доступа или попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>ConfirmPasscodePopup</name>
    <message>
        <source>The passcode is incorrect. Please try again.</source>
        <translation>Неверный код доступа. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>TreeViewDelegate</name>
    <message>
        <source>Delete selected items</source>
        <translation>Удалить выбранные объекты</translation>
    </message>
</context>
<context>
    <name>TreeView</name>
    <message>
        <source>Delete objects</source>
        <translation>Удаление объектов</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all these objects?</source>
        <translation>Вы уверены, что хотите удалить все эти объекты?</translation>
    </message>
</context>
<context>
    <name>TreeViewPopup</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>ObjectsTip</name>
    <message>
        <source>Ok, got it</source>
        <translation>Понятно</translation>
    </message>
</context>
<context>
    <name>ZelvoraServer</name>
    <message>
        <source>Zelvora keeps its local socket at %1, and something that is not a socket is there. Move it away, then start Zelvora again.</source>
        <translation>Zelvora держит свой локальный сокет по пути %1, но там находится что-то другое. Переместите это в другое место и запустите Zelvora снова.</translation>
    </message>
    <message>
        <source>Zelvora cannot open its local socket at %1: %2</source>
        <translation>Zelvora не может открыть свой локальный сокет %1: %2</translation>
    </message>
</context>
<context>
    <name>TreeViewPage</name>
    <message>
        <source>Completed</source>
        <translation>Выполненные</translation>
    </message>
</context>
<context>
    <name>TreePageTexts</name>
    <message>
        <source>Press + to add a task to this project</source>
        <translation>Нажмите +, чтобы добавить задачу в этот проект</translation>
    </message>
    <message>
        <source>Press + to add a folder or a project</source>
        <translation>Нажмите +, чтобы добавить папку или проект</translation>
    </message>
    <message>
        <source>Press + to add a project</source>
        <translation>Нажмите +, чтобы добавить проект</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>One Step Actions</source>
        <translation>Одношаговые действия</translation>
    </message>
    <message>
        <source>Press + to add a context or a task</source>
        <translation>Нажмите +, чтобы добавить контекст или задачу</translation>
    </message>
    <message>
        <source>Press + to add a task</source>
        <translation>Нажмите +, чтобы добавить задачу</translation>
    </message>
</context>
<context>
    <name>PopupManager</name>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>No updates available</source>
        <translation>Обновлений нет</translation>
    </message>
    <message>
        <source>You have the latest version of Zelvora app.</source>
        <translation>У вас установлена последняя версия Zelvora.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Unfortunately, macOS limits the number of notifications we can create (64 total). That&apos;s why we can&apos;t add one or more notifications to this task</source>
        <translation>К сожалению, macOS ограничивает число уведомлений, которые мы можем создать (всего 64). Поэтому мы не можем добавить одно или несколько уведомлений к этой задаче</translation>
    </message>
    <message>
        <source>Ok, I see</source>
        <translation>Понятно</translation>
    </message>
    <message>
        <source>The change could not be saved.</source>
        <translation>Не удалось сохранить изменение.</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Ошибка сохранения</translation>
    </message>
</context>
<context>
    <name>UpdateQueue</name>
    <message>
        <source>The changes made during the synchronisation could not be saved yet: %1 They will be saved with your next change.</source>
        <translation>Изменения, сделанные во время синхронизации, пока не удалось сохранить: %1 Они будут сохранены вместе с вашим следующим изменением.</translation>
    </message>
    <message>
        <source>The change could not be saved.</source>
        <translation>Не удалось сохранить изменение.</translation>
    </message>
    <message>
        <source>This object was removed. Your changes were not saved.</source>
        <translation>Этот объект был удалён. Изменения не сохранены.</translation>
    </message>
</context>
<context>
    <name>ServiceMessages</name>
    <message>
        <source>Export to PDF</source>
        <translation>Экспорт в PDF</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Сохранено в %1</translation>
    </message>
    <message>
        <source>It seems like you changed your password on another device. Please login to your account with the new password. A copy of your data from before the logout is kept in the file %1.</source>
        <translation>Похоже, вы сменили пароль на другом устройстве. Пожалуйста, войдите в свою учётную запись с новым паролем. Копия ваших данных до выхода сохранена в файле %1.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>The folder could not be opened. It is at %1.</source>
        <translation>Не удалось открыть папку. Она находится здесь: %1.</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>Ошибка сети</translation>
    </message>
    <message>
        <source>The server could not be reached. Make sure the internet connection is working and try again.</source>
        <translation>Не удалось связаться с сервером. Проверьте подключение к интернету и повторите попытку.</translation>
    </message>
    <message>
        <source>Update error</source>
        <translation>Ошибка обновления</translation>
    </message>
    <message>
        <source>Authorization error</source>
        <translation>Ошибка авторизации</translation>
    </message>
    <message>
        <source>Export error</source>
        <translation>Ошибка экспорта</translation>
    </message>
    <message>
        <source>Sync error</source>
        <translation>Ошибка синхронизации</translation>
    </message>
    <message>
        <source>It seems like you changed your password on another device. Please login to your account with the new password.</source>
        <translation>Похоже, вы сменили пароль на другом устройстве. Пожалуйста, войдите в свою учётную запись с новым паролем.</translation>
    </message>
</context>
<context>
    <name>TreePickerController</name>
    <message>
        <source>No context</source>
        <translation>Без контекста</translation>
    </message>
    <message>
        <source>No folder</source>
        <translation>Без папки</translation>
    </message>
    <message>
        <source>Zelvo Box</source>
        <translation>Zelvo Box</translation>
    </message>
    <message>
        <source>One Step Actions</source>
        <translation>Одношаговые действия</translation>
    </message>
</context>
<context>
    <name>ListPageController</name>
    <message>
        <source>Paste error</source>
        <translation>Ошибка вставки</translation>
    </message>
</context>
<context>
    <name>PastePlace</name>
    <message>
        <source>One can paste only tasks into this list.</source>
        <translation>В этот список можно вставлять только задачи.</translation>
    </message>
    <message>
        <source>One can paste only folders or projects into this list.</source>
        <translation>В этот список можно вставлять только папки и проекты.</translation>
    </message>
    <message>
        <source>One can paste only tasks or contexts into this list.</source>
        <translation>В этот список можно вставлять только задачи и контексты.</translation>
    </message>
</context>
<context>
    <name>OutlookCalendar</name>
    <message>
        <source>The events of the Outlook calendar could not be read completely.</source>
        <translation>События календаря Outlook не удалось прочитать полностью.</translation>
    </message>
    <message>
        <source>The events of the Outlook calendar could not be read.</source>
        <translation>Не удалось прочитать события календаря Outlook.</translation>
    </message>
</context>
<context>
    <name>DataFileRescue</name>
    <message>
        <source>Data File Removed</source>
        <translation>Файл данных удалён</translation>
    </message>
    <message>
        <source>Save them into a new file before quitting? If you quit without saving, the changes since the file was removed are lost.</source>
        <translation>Сохранить их в новый файл перед выходом? Если выйти без сохранения, изменения, сделанные после удаления файла, будут потеряны.</translation>
    </message>
    <message>
        <source>Save them into a new file now?</source>
        <translation>Сохранить их в новый файл сейчас?</translation>
    </message>
    <message>
        <source>The data file %1 was removed or replaced while Zelvora was running. Your records are still in Zelvora, but nothing can be saved until they are written into a new file.</source>
        <translation>Файл данных %1 был удалён или заменён во время работы Zelvora. Ваши записи по-прежнему в Zelvora, но ничего не может быть сохранено, пока они не записаны в новый файл.</translation>
    </message>
    <message>
        <source>The file that now stands at that place is left as it is: the new file goes beside it.</source>
        <translation>Файл, который сейчас находится на этом месте, останется как есть: новый файл будет создан рядом с ним.</translation>
    </message>
    <message>
        <source>Records Not Saved</source>
        <translation>Записи не сохранены</translation>
    </message>
    <message>
        <source>Your records could not be written into a new file in %1. Make sure the disk has free space and the folder can be written to, then try again: Zelvora asks again when you quit.</source>
        <translation>Не удалось записать ваши записи в новый файл в папке %1. Проверьте, что на диске есть свободное место и в папку можно записывать, и попробуйте ещё раз: Zelvora спросит снова при выходе.</translation>
    </message>
    <message>
        <source>Your records were saved into %1. Zelvora goes on with this file.</source>
        <translation>Ваши записи сохранены в файл %1. Zelvora продолжит работу с этим файлом.</translation>
    </message>
    <message>
        <source>The file at %1 was left as it is, and Zelvora opens that one at its next start: to keep going with the saved records then, quit Zelvora and put the new file in its place.</source>
        <translation>Файл %1 оставлен как есть, и при следующем запуске Zelvora откроет его: чтобы продолжить работу с сохранёнными записями, закройте Zelvora и поставьте новый файл на его место.</translation>
    </message>
    <message>
        <source>Records Saved</source>
        <translation>Записи сохранены</translation>
    </message>
</context>
<context>
    <name>DataFileCheck</name>
    <message>
        <source>Data File Not Repaired</source>
        <translation>Файл данных не восстановлен</translation>
    </message>
    <message>
        <source>The data file %1 could not be repaired: no copy of it could be kept beside it, or its indexes could not be rebuilt. Nothing was changed. Make sure the disk has free space and the folder can be written to, then try again.</source>
        <translation>Не удалось восстановить файл данных %1: рядом с ним не удалось сохранить копию или не удалось перестроить его индексы. Ничего не изменено. Проверьте, что на диске есть свободное место и в папку можно записывать, и попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Data File Repaired</source>
        <translation>Файл данных восстановлен</translation>
    </message>
    <message>
        <source>The data file %1 was repaired: its indexes match its records again. The file as it was before the repair is kept at %2.</source>
        <translation>Файл данных %1 восстановлен: его индексы снова соответствуют записям. Файл в том виде, каким он был до восстановления, сохранён как %2.</translation>
    </message>
    <message>
        <source>Data File Needs Repair</source>
        <translation>Файл данных нужно восстановить</translation>
    </message>
    <message>
        <source>The indexes of the data file %1 no longer match its records, so some changes cannot be saved. Zelvora can repair the file: it keeps a copy of it as it is beside it, then rebuilds the indexes from the records.</source>
        <translation>Индексы файла данных %1 больше не соответствуют записям, поэтому некоторые изменения не удаётся сохранить. Zelvora может восстановить файл: она сохранит рядом копию файла в нынешнем виде, а затем перестроит индексы по записям.</translation>
    </message>
    <message>
        <source>Data File Damaged</source>
        <translation>Файл данных повреждён</translation>
    </message>
    <message>
        <source>The data file %1 is damaged in a way Zelvora cannot repair, so some changes cannot be saved. Quit Zelvora, put back a copy of the file from your backup in its folder, then start Zelvora again. SQLite reported: %2</source>
        <translation>Файл данных %1 повреждён так, что Zelvora не может его восстановить, поэтому некоторые изменения не удаётся сохранить. Закройте Zelvora, верните в его папку копию файла из резервной копии и запустите Zelvora снова. SQLite сообщила: %2</translation>
    </message>
</context>
</TS>
