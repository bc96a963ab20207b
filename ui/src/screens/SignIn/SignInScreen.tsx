// What the window shows while nobody is signed in: the mark and name, a typed
// tagline cycling through eight languages, the Sign in button and More info;
// and, when no browser could be opened, the sign-in's address to open by hand.
import { useEffect, useState } from 'react';
import { rejectionText } from '../../bridge/rejectionText';
import { cursorStyle, fadedTextStyle, useTypewriter } from '../../components/useTypewriter';
import { useAuth } from '../../stores/AuthContext';
import { BrowserFallback } from './BrowserFallback';
import { InfoModal } from './InfoModal';
import { NibMark } from './NibMark';
import { kTaglineSampleMs, kTaglineTiming, signInTaglines, textsFor, type SignInLanguage } from './signInTexts';
import './signIn.css';

const kTaglineTexts = signInTaglines.map((tagline) => tagline.text);
// The core's word for a browser that could not show the sign-in page.
const kBrowserFailure = 'The browser could not be opened — ';
// The button comes back after this long without an answer, whether or not
// the window lost the focus: a browser may fail without a word.
const kSignInButtonBackAfterMs = 15_000;

export function SignInScreen() {
  const { signIn, authErrorCount, lastAuthError } = useAuth();
  const [isSigningIn, setIsSigningIn] = useState(false);
  // The address of the sign-in in progress, and the text of its failure.
  const [address, setAddress] = useState<string | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const [infoLang, setInfoLang] = useState<SignInLanguage | null>(null);
  const { textIndex, typedText, cursorVisible, opacity } = useTypewriter(kTaglineTexts, kTaglineTiming, kTaglineSampleMs);
  const taglineLang = signInTaglines[textIndex].lang;

  // A browser sign-in that failed or was given up on ends with `auth-error`:
  // the writer gets the button back to try again. A browser that could not
  // be opened leaves the sign-in waiting for its address to be opened by
  // hand; any other failure ends it, and its address with it.
  useEffect(() => {
    if (authErrorCount === 0) return;
    setIsSigningIn(false);
    setFailure(lastAuthError?.startsWith(kBrowserFailure) ? lastAuthError : null);
  }, [authErrorCount, lastAuthError]);

  // A writer who comes back to the window without finishing in the browser
  // (a certificate warning backed out of, a closed tab) gets the button back,
  // as after a short time anyway. A press then starts a fresh sign-in; one
  // finished in the browser meanwhile still signs the writer in.
  useEffect(() => {
    if (!isSigningIn) return undefined;
    let left = false;
    const leave = () => {
      left = true;
    };
    const comeBack = () => {
      if (left) setIsSigningIn(false);
    };
    const timer = setTimeout(() => setIsSigningIn(false), kSignInButtonBackAfterMs);
    window.addEventListener('blur', leave);
    window.addEventListener('focus', comeBack);
    return () => {
      clearTimeout(timer);
      window.removeEventListener('blur', leave);
      window.removeEventListener('focus', comeBack);
    };
  }, [isSigningIn]);

  // The failure of an unopened browser may come before the address or after it.
  const handleSignIn = async () => {
    setFailure(null);
    setAddress(null);
    setIsSigningIn(true);
    try {
      setAddress(await signIn());
    } catch (reason) {
      console.error('Sign-in error:', reason);
      setIsSigningIn(false);
      setFailure(rejectionText(reason));
    }
  };

  return (
    <div className="signin-screen">
      <div className="signin-header">
        <div className="signin-mark">
          <NibMark size={64} maskId="slit-lg" />
        </div>
        <h1 className="signin-name">Pelmora</h1>
        <div className="signin-tagline-line">
          <p className="signin-tagline" lang={taglineLang} style={fadedTextStyle(opacity, '--content-text-muted')}>
            {typedText}
            <span className="signin-cursor" style={cursorStyle(cursorVisible)}>
              |
            </span>
          </p>
        </div>
      </div>
      <div className="signin-actions">
        <button type="button" className="signin-button" disabled={isSigningIn} onClick={handleSignIn}>
          {isSigningIn ? 'Opening browser…' : 'Sign in'}
        </button>
        {failure && !isSigningIn && failure.startsWith(kBrowserFailure) && <BrowserFallback address={address} />}
        {failure && !isSigningIn && !failure.startsWith(kBrowserFailure) && (
          <p className="signin-problem" role="alert">
            {failure}
          </p>
        )}
        {isSigningIn ? (
          <p className="signin-hint">Complete sign-in in your browser, then return here.</p>
        ) : (
          <button type="button" className="signin-more-info" onClick={() => setInfoLang(taglineLang)}>
            {textsFor(taglineLang).moreInfo}
          </button>
        )}
      </div>
      {infoLang && <InfoModal initialLang={infoLang} onClose={() => setInfoLang(null)} />}
    </div>
  );
}
