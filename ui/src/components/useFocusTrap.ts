// Keeps the keyboard inside a modal dialog while it is shown: the focus moves
// into the dialog when it opens, Tab and Shift+Tab wrap around its controls,
// focus that lands outside it anyway comes back, and when the dialog closes
// the focus returns to the control that had it before (when that is still
// on the page). Keys close nothing here; that is the dialog's own choice.
import { useEffect, type RefObject } from 'react';

const kTabbable = 'button, [href], input, select, textarea, [tabindex]';

function tabbableIn(container: HTMLElement): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(kTabbable)].filter(
    (element) => element.tabIndex >= 0 && !element.matches(':disabled'),
  );
}

/**
 * `container` is the dialog (give it tabIndex -1, so it can hold the focus
 * itself when it has no enabled control); `initialFocus`, when set, is the
 * control to focus first, else the dialog's first control.
 */
export function useFocusTrap(container: RefObject<HTMLElement | null>, initialFocus?: RefObject<HTMLElement | null>) {
  useEffect(() => {
    const dialog = container.current;
    if (!dialog) return undefined;
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const focusFirst = () => (tabbableIn(dialog)[0] ?? dialog).focus();
    if (initialFocus?.current) initialFocus.current.focus();
    else focusFirst();

    const onKeyDown = (event: KeyboardEvent) => {
      // WebKitGTK may name Shift+Tab "Unidentified"; its code is still "Tab".
      if (event.key !== 'Tab' && event.code !== 'Tab') return;
      const controls = tabbableIn(dialog);
      const active = document.activeElement;
      const outside = !(active instanceof Node) || !dialog.contains(active);
      if (controls.length === 0) {
        event.preventDefault();
        dialog.focus();
      } else if (event.shiftKey && (outside || active === controls[0] || active === dialog)) {
        event.preventDefault();
        controls[controls.length - 1].focus();
      } else if (!event.shiftKey && (outside || active === controls[controls.length - 1])) {
        event.preventDefault();
        controls[0].focus();
      }
    };
    const onFocusIn = (event: FocusEvent) => {
      if (event.target instanceof Node && !dialog.contains(event.target)) focusFirst();
    };
    document.addEventListener('keydown', onKeyDown, true);
    document.addEventListener('focusin', onFocusIn);
    return () => {
      document.removeEventListener('keydown', onKeyDown, true);
      document.removeEventListener('focusin', onFocusIn);
      if (previous?.isConnected) previous.focus();
    };
  }, [container, initialFocus]);
}
