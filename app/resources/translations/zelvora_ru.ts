<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Helper</name>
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
    <name>main</name>
    <message>
        <source>Database Error</source>
        <translation>Ошибка базы данных</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Ошибка приложения</translation>
    </message>
    <message>
        <source>Unable to deploy database. Please contact the application's support team for more information. The application will be closed.</source>
        <translation>Не удалось развернуть базу данных. Пожалуйста, обратитесь в службу поддержки приложения. Приложение будет закрыто.</translation>
    </message>
    <message>
        <source>Unable to start application. Please contact the application's support team for more information. The application will be closed.</source>
        <translation>Не удалось запустить приложение. Пожалуйста, обратитесь в службу поддержки приложения. Приложение будет закрыто.</translation>
    </message>
</context>
<context>
    <name>UnavailableCalendarManager</name>
    <message>
        <source>Calendar export is not available.</source>
        <translation>Экспорт в календарь недоступен.</translation>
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
</TS>
