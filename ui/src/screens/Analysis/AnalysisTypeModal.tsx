// The choice of analysis type with its price: Run needs a known balance that
// covers the cost, asked afresh each time the modal opens (Run waits for that
// answer), unless the type is already paid for (a job the core keeps, which
// the run fetches at no charge). A click on the backdrop or Dismiss closes
// it; no key does. While it is open the keyboard stays inside it.
import { useEffect, useId, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { AnalysisType } from '../../bridge/types';
import { CreditCoinIcon } from '../../components/CreditCoinIcon';
import { useFocusTrap } from '../../components/useFocusTrap';
import { analysisCosts, kAnalysisTypes } from './analysisTypes';

interface AnalysisTypeModalProps {
  preselect: AnalysisType;
  onConfirm: (type: AnalysisType) => void;
  onCancel: () => void;
  creditBalance: number | null;
  /** The types whose paid job the core keeps for this manuscript. */
  paidTypes: readonly AnalysisType[];
  /** Asks the core for the balance (and the paid types); the props follow. */
  onRefreshBalance: () => Promise<void> | void;
}

const kRunLabels = {
  standard: 'analysis.run',
  deep: 'analysis.modal_run_deep',
  structural: 'analysis.modal_run_structural',
} as const;

interface BalanceLineProps {
  balance: number | null;
  cost: number;
  paid: boolean;
  onRefresh: () => void;
}

function BalanceLine({ balance, cost, paid, onRefresh }: BalanceLineProps) {
  const { t } = useTranslation();
  if (paid) {
    return (
      <div className="analysis-modal-balance">
        <CreditCoinIcon size={12} />
        <span>{t('analysis.modal_already_paid')}</span>
      </div>
    );
  }
  const short = balance === null || balance < cost;
  return (
    <div className={short ? 'analysis-modal-balance balance-short' : 'analysis-modal-balance'}>
      <CreditCoinIcon size={12} />
      {balance === null ? (
        <span>
          {t('analysis.balance_unknown')}{' '}
          <button type="button" className="analysis-modal-refresh" onClick={onRefresh}>
            {t('analysis.refresh_balance')}
          </button>
        </span>
      ) : (
        <span>{short ? t('settings.credits_modal_insufficient', { count: cost, needed: cost, balance }) : balance}</span>
      )}
    </div>
  );
}

export function AnalysisTypeModal({
  preselect,
  onConfirm,
  onCancel,
  creditBalance,
  paidTypes,
  onRefreshBalance,
}: AnalysisTypeModalProps) {
  const { t } = useTranslation();
  const titleId = useId();
  const [selected, setSelected] = useState<AnalysisType>(preselect);
  const [checkingBalance, setCheckingBalance] = useState(true);
  const dialogRef = useRef<HTMLDivElement>(null);
  const preselectedRef = useRef<HTMLButtonElement>(null);
  useFocusTrap(dialogRef, preselectedRef);

  // The store's balance may be old (spent elsewhere, bought on the web).
  const refreshRef = useRef(onRefreshBalance);
  refreshRef.current = onRefreshBalance;
  useEffect(() => {
    let open = true;
    void Promise.resolve(refreshRef.current()).finally(() => {
      if (open) setCheckingBalance(false);
    });
    return () => {
      open = false;
    };
  }, []);

  const cost = analysisCosts[selected];
  const paid = paidTypes.includes(selected);
  const canRun = !checkingBalance && (paid || (creditBalance !== null && creditBalance >= cost));
  return (
    <div
      className="analysis-modal-backdrop"
      onClick={(event) => {
        if (event.target === event.currentTarget) onCancel();
      }}
    >
      <div ref={dialogRef} className="analysis-modal" role="dialog" aria-modal="true" aria-labelledby={titleId} tabIndex={-1}>
        <div>
          <div id={titleId} className="analysis-modal-title">
            {t('analysis.modal_title')}
          </div>
        </div>
        <div className="analysis-modal-subtitle">{t('analysis.modal_subtitle')}</div>
        <div className="analysis-modal-options">
          {kAnalysisTypes.map((type) => (
            <button
              key={type}
              ref={type === preselect ? preselectedRef : undefined}
              type="button"
              className={type === selected ? 'analysis-modal-option selected' : 'analysis-modal-option'}
              aria-pressed={type === selected}
              onClick={() => setSelected(type)}
            >
              <div>
                <span className="analysis-modal-option-title">
                  {type === 'standard' ? '' : '✦ '}
                  {t(`analysis.modal_${type}_title`)}
                </span>
                <span className="analysis-modal-option-credit">{t(`analysis.modal_${type}_credit`)}</span>
              </div>
              <div className="analysis-modal-option-desc">{t(`analysis.modal_${type}_desc`)}</div>
            </button>
          ))}
        </div>
        <BalanceLine balance={creditBalance} cost={cost} paid={paid} onRefresh={onRefreshBalance} />
        <div className="analysis-modal-buttons">
          <button type="button" className="btn btn-ghost" onClick={onCancel}>
            {t('analysis.dismiss')}
          </button>
          <button type="button" className="btn btn-primary" disabled={!canRun} onClick={() => onConfirm(selected)}>
            {t(kRunLabels[selected])}
          </button>
        </div>
      </div>
    </div>
  );
}
