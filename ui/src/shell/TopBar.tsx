// The frame's header: back button, logo, Settings and Sign out.
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { useAuth } from '../stores/AuthContext';

// Paths where going back would leave the interface: the first history entry is
// always "/library".
const kPathsWithoutBack = ['/library'];

export function TopBar() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const { signOut } = useAuth();

  return (
    <header className="topbar">
      <div className="topbar-left">
        {!kPathsWithoutBack.includes(pathname) && (
          // The arrow alone would be read out as "left arrow": the label names the action.
          <button
            type="button"
            className="topbar-back"
            title={t('nav.back')}
            aria-label={t('nav.back')}
            onClick={() => navigate(-1)}
          >
            ←
          </button>
        )}
        <button type="button" className="topbar-logo" onClick={() => navigate('/library')}>
          Pelmora
        </button>
      </div>
      <nav className="topbar-nav">
        <button
          type="button"
          className={pathname === '/settings' ? 'topbar-link active' : 'topbar-link'}
          onClick={() => navigate('/settings')}
        >
          {t('nav.settings')}
        </button>
        <button type="button" className="topbar-link" onClick={() => void signOut().catch((reason: unknown) => console.error('Sign-out error:', reason))}>
          {t('settings.account_sign_out')}
        </button>
      </nav>
    </header>
  );
}
