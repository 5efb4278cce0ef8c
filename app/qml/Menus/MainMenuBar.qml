import QtQuick 2.15
import com.brenik.managers 1.0
import ".."
import "../Components"

// The window's menu bar: the actions' items with the rules of when each may
// run, the recent projects and the help addresses.
ZrMenuBar {
    id: menuBar

    required property var window
    required property MainCommands commands
    required property MainActions actions
    readonly property HelpLinks helpLinks: HelpLinks {}

    visible: !window.welcomeShown && !window.locked

    ZrMenu {
        title: qsTr("File")

        // A sync may have removed a recent project since the list was last
        // checked: it shows only those that are still there.
        onAboutToShow: Helper.forgetRemovedRecentProjects()

        entries: Component {
            MenuEntries {
                ZrMenu {
                    title: qsTr("Create")

                    ZrMenuItem { action: actions.addZelvoBoxTask; itemEnabled: commands.addZelvoBoxTask }
                    ZrMenuItem { action: actions.addNewTask; itemEnabled: commands.addTask }
                    ZrMenuItem { action: actions.addProject; itemEnabled: commands.addProject }
                    ZrMenuItem { action: actions.addFolder; itemEnabled: commands.addFolder }
                    ZrMenuItem { action: actions.addContext; itemEnabled: commands.addContext }
                }

                ZrMenu {
                    id: recentProjectsMenu

                    title: qsTr("Recent Projects")
                    enabled: commands.recentProjects

                    Instantiator {
                        model: Settings.recentProjects

                        delegate: ZrMenuItem {
                            text: modelData.NAME
                            onTriggered: {
                                var id = modelData.ID
                                if (id === PredefinedDataHelper.zelvoBoxId) {
                                    window.contentArea.showSection(Section.ZelvoBox)
                                    return
                                }
                                // A project removed while the menu was open only leaves the
                                // list, taking this item out of the menu before the menu
                                // could close for it.
                                recentProjectsMenu.dismiss()
                                var project = Helper.recentProject(id)
                                if (project.ID !== undefined)
                                    window.sidePanelItem.openProjectPage(project)
                            }
                        }
                        onObjectAdded: recentProjectsMenu.insertItem(index, object)
                        onObjectRemoved: recentProjectsMenu.removeItem(object)
                    }
                }

                ZrMenuItem { action: actions.sync; itemEnabled: commands.sync }
                ZrMenuItem { action: actions.settings; itemEnabled: commands.settings }
                ZrMenuItem { action: actions.printList; itemEnabled: commands.printList }
                ZrMenuItem { action: actions.quit; shortcutText: KeyboardHelper.shortcutText("Ctrl+Q") }
            }
        }
    }

    ZrMenu {
        title: qsTr("Edit")

        entries: Component {
            MenuEntries {
                ZrMenuItem { action: actions.deleteObject; itemEnabled: commands.deleteObject; shortcutText: KeyboardHelper.shortcutText("Del") }
                ZrMenuItem { action: actions.cut; itemEnabled: commands.cut }
                ZrMenuItem { action: actions.copy; itemEnabled: commands.copy }
                ZrMenuItem { action: actions.paste; itemEnabled: commands.paste }
                ZrMenuItem { action: actions.selectAll; itemEnabled: commands.selectAll }
            }
        }
    }

    ZrMenu {
        title: qsTr("View")

        entries: Component {
            MenuEntries {
                ZrMenu {
                    title: qsTr("Go to")

                    ZrMenuItem { action: actions.goToZelvoBox; itemEnabled: commands.goTo }
                    ZrMenuItem { action: actions.goToDailyPlan; itemEnabled: commands.goTo }
                    ZrMenuItem { action: actions.goToProjects; itemEnabled: commands.goTo }
                    ZrMenuItem { action: actions.goToContexts; itemEnabled: commands.goTo }
                }

                ZrMenuItem { action: actions.properties; itemEnabled: commands.properties }
                ZrMenuItem { action: actions.navigation; itemEnabled: commands.navigationPanel }
                ZrMenuItem { action: actions.description; itemEnabled: commands.description }
            }
        }
    }

    ZrMenu {
        title: qsTr("Window")

        entries: Component {
            MenuEntries {
                ZrMenuItem {
                    text: qsTr("Close Zelvora")
                    itemEnabled: commands.closeWindow
                    onTriggered: window.close()
                }
                ZrMenuItem {
                    text: qsTr("Open Zelvora")
                    itemEnabled: commands.openWindow
                    onTriggered: GuiManager.showMainWindow()
                }
            }
        }
    }

    ZrMenu {
        title: qsTr("Help")

        entries: Component {
            MenuEntries {
                ZrMenuItem {
                    text: qsTr("About Zelvora")
                    itemEnabled: commands.help
                    onTriggered: {
                        AnalyticsManager.sendEvent("HL_ABOUT", "SHOW_ZR_INFO")
                        window.popups.showAboutPopup()
                    }
                }
                ZrMenuItem {
                    text: qsTr("Check Updates")
                    itemEnabled: commands.help
                    onTriggered: {
                        AnalyticsManager.sendEvent("HL_UPDATES", "CHECK_UPDATES")
                        window.popups.showWindow("CheckUpdateWindow")
                    }
                }
                ZrMenuItem {
                    text: qsTr("Go to Website")
                    itemEnabled: commands.help
                    onTriggered: helpLinks.open(helpLinks.site(), "HL_SITE", "OPEN_SITE")
                }
                ZrMenuItem {
                    text: qsTr("Report an Error...")
                    itemEnabled: commands.help
                    onTriggered: helpLinks.open(helpLinks.supportMail(qsTr("Zelvora for Linux v%1").arg(APP_VERSION)),
                                                    "HL_ERROR", "REPORT_LETTER")
                }
                ZrMenuItem {
                    text: qsTr("Our blog")
                    visible: helpLinks.russian
                    itemEnabled: commands.help
                    onTriggered: helpLinks.open(helpLinks.blog(), "HL_BLOG", "OPEN_PAGE")
                }
                ZrMenuItem {
                    text: qsTr("Zelvora on VK")
                    visible: helpLinks.russian
                    itemEnabled: commands.help
                    onTriggered: helpLinks.open(helpLinks.vk(), "HL_VKONTAKTE", "OPEN_PAGE")
                }
                ZrMenuItem {
                    text: qsTr("Zelvora on Facebook")
                    itemEnabled: commands.help
                    onTriggered: helpLinks.open(helpLinks.facebook(), "HL_FACEBOOK", "OPEN_PAGE")
                }
                ZrMenuItem {
                    text: qsTr("Zelvora on Twitter")
                    itemEnabled: commands.help
                    onTriggered: helpLinks.open(helpLinks.twitter(), "HL_TWITTER", "OPEN_PAGE")
                }
                ZrMenuItem {
                    text: qsTr("Subscribe to our news")
                    itemEnabled: commands.help
                    onTriggered: helpLinks.open(helpLinks.news(), "HL_NEWS", "SUBSCRIBE")
                }
            }
        }
    }
}
