<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Helper</name>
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
    <name>main</name>
    <message>
        <source>Database Error</source>
        <translation>Database Error</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Application Error</translation>
    </message>
    <message>
        <source>Unable to deploy database. Please contact the application's support team for more information. The application will be closed.</source>
        <translation>Unable to deploy database. Please contact the application's support team for more information. The application will be closed.</translation>
    </message>
    <message>
        <source>Unable to start application. Please contact the application's support team for more information. The application will be closed.</source>
        <translation>Unable to start application. Please contact the application's support team for more information. The application will be closed.</translation>
    </message>
</context>
<context>
    <name>UnavailableCalendarManager</name>
    <message>
        <source>Calendar export is not available.</source>
        <translation>Calendar export is not available.</translation>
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
</TS>
