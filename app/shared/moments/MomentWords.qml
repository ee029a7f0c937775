pragma Singleton
import QtQuick
import Jorvex.I18n

// How a reader is told which post something acts on: every post has the same actions.
QtObject {
    id: words

    // The post's author and the start of its text.
    function about(post: var): string {
        if (!post)
            return "";
        const start = post.content.trim().split("\n")[0].trim();
        return start === "" ? post.userName
            : post.userName + Texts.get("label_separator") + (start.length > 40 ? start.slice(0, 40) + "…" : start);
    }

    // An action's word with the post that it acts on.
    function action(word: string, post: var): string {
        const which = words.about(post);
        return which === "" ? word : word + Texts.get("label_separator") + which;
    }
}
