pragma Singleton
import QtQml
import Jorvex.I18n

// Texts for bindings. Both functions read `language`, so a binding that calls one follows the setting.
TextSource {
    function pick(zhCN: string, zhTW: string, en: string): string {
        return language === 0 ? zhCN : language === 1 ? zhTW : en;
    }

    function get(key: string): string {
        return lookUp(key, language);
    }
}
