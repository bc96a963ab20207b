// What the window shows while nobody is signed in: the mark and name, a typed
// tagline cycling through eight languages, the Sign in button and More info.
import { useEffect, useState } from 'react';
import { cursorStyle, fadedTextStyle } from '../../components/useTypewriter';
import { useAuth } from '../../stores/AuthContext';
import { InfoModal } from './InfoModal';
import { NibMark } from './NibMark';
import { signInTaglines, textsFor, type SignInLanguage } from './signInTexts';
import { useTaglineAnimation } from './useTaglineAnimation';
import './signIn.css';

const kTaglineTexts = signInTaglines.map((tagline) => tagline.text);

export function SignInScreen() {
  const { signIn, authErrorCount } = useAuth();
  const [isSigningIn, setIsSigningIn] = useState(false);
  const [infoLang, setInfoLang] = useState<SignInLanguage | null>(null);
  const { taglineIndex, typedText, cursorVisible, opacity } = useTaglineAnimation(kTaglineTexts);
  const taglineLang = signInTaglines[taglineIndex].lang;

  // A browser sign-in that failed or was given up on ends with `auth-error`:
  // the writer gets the button back to try again.
  useEffect(() => {
    if (authErrorCount > 0) setIsSigningIn(false);
  }, [authErrorCount]);

  const handleSignIn = async () => {
    setIsSigningIn(true);
    try {
      await signIn();
    } catch (reason) {
      console.error('Sign-in error:', reason);
      setIsSigningIn(false);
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
