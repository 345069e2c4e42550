/*
 * Turns the exception caught by EmEtapas into the EEtapaFalhou its caller receives, carrying over
 * the SQL and database error when the cause was an ESqlErro.
 */
#include "sales/documento/Etapas.h"

#include "frame/db/ErroBanco.h"

void Etapas::falhou(const std::exception &e) const
{
    const auto *sql = dynamic_cast<const ESqlErro *>(&e);
    QString texto = operacao_ + QStringLiteral(" não foi concluída.");
    if (!etapa_.isEmpty()) texto += QStringLiteral("\nEtapa: ") + etapa_ + u'.';
    texto += u'\n' + MensagemParaUsuario(e);
    throw EEtapaFalhou(texto, etapa_, sql ? sql->sql() : QString(), sql ? sql->erroBanco() : QString::fromUtf8(e.what()));
}
